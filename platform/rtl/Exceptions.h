// Exceptions of the runtime: every failure of the program and of the platform layer is
// one of these. EAbort is the silent abort: the application's exception handling shows
// nothing for it.
#pragma once

#include <QByteArray>
#include <QString>
#include <exception>

class Exception : public std::exception {
public:
    explicit Exception(QString message);
    const QString& Message() const { return message_; }
    // The class name as the "Application Error" box names it.
    virtual QString ClassName() const { return QStringLiteral("Exception"); }
    const char* what() const noexcept override { return utf8_.constData(); }

private:
    QString message_;
    QByteArray utf8_;
};

#define RTL_EXCEPTION_CLASS(Name, Base)                                      \
    class Name : public Base {                                               \
    public:                                                                  \
        using Base::Base;                                                    \
        QString ClassName() const override { return QStringLiteral(#Name); } \
    }

RTL_EXCEPTION_CLASS(EConvertError, Exception);    // text to number or date-time
RTL_EXCEPTION_CLASS(EDatabaseError, Exception);   // datasets, fields, parameters
RTL_EXCEPTION_CLASS(EOleException, Exception);    // the database provider's own errors
RTL_EXCEPTION_CLASS(EReadError, Exception);       // a form resource that cannot be read
RTL_EXCEPTION_CLASS(EOutOfResources, Exception);  // the windowing system refused something
RTL_EXCEPTION_CLASS(EAbort, Exception);           // the silent abort

// Raises the silent abort ("Operation aborted").
[[noreturn]] void Abort();
