// A repeating timer. Ticks come every Interval milliseconds counted from its start; a tick
// that comes while an earlier one is still waiting to be handled is dropped, so ticks
// never pile up. An exception in OnTimer goes to the application's error display and the
// timer goes on. Ticks are handled by the event loop, also by modal loops.
#pragma once

#include "../classes/Classes.h"

#include <memory>

class QTimer;

class TTimer : public TComponent {
public:
    explicit TTimer(TComponent* owner);
    ~TTimer() override;
    QString ClassName() const override { return QStringLiteral("TTimer"); }

    int Interval() const { return interval_; }
    void SetInterval(int milliseconds);
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    TNotifyEvent OnTimer() const { return onTimer_; }
    void SetOnTimer(TNotifyEvent handler);

    // Whether the timer is counting (enabled, an interval, a handler).
    bool Running() const;

    void ReadProperty(TReader& reader, const TDfmProperty& property) override;

private:
    void Update();
    void Tick();

    int interval_ = 1000;
    bool enabled_ = true;
    bool tickWaiting_ = false;
    TNotifyEvent onTimer_;
    std::unique_ptr<QTimer> timer_;
};
