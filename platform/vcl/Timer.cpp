/*
 * Runs the OnTimer handler every Interval milliseconds through a precise QTimer whose timeouts are
 * re-posted to the event queue and handled later by Tick, which calls the handler through Deliver.
 * Each setter stores its value and calls Update, which restarts the count from zero. tickWaiting_
 * marks a posted tick not yet handled, so timeouts in between are dropped.
 */
#include "Timer.h"

#include "../classes/PropertyReaders.h"
#include "Application.h"

#include <QTimer>

TTimer::TTimer(TComponent* owner) : TComponent(owner), timer_(std::make_unique<QTimer>()) {
    // Asks Qt for millisecond accuracy rather than its default coarse timing.
    timer_->setTimerType(Qt::PreciseTimer);
    QObject::connect(timer_.get(), &QTimer::timeout, timer_.get(), [this] {
        // The tick is handled from the queue, not inside the timer's own activation: a
        // modal box shown by the handler keeps receiving the next ticks.
        if (tickWaiting_) return;
        tickWaiting_ = true;
        QMetaObject::invokeMethod(
            timer_.get(), [this] { Tick(); }, Qt::QueuedConnection);
    });
}

TTimer::~TTimer() {
    timer_->stop();
}

void TTimer::SetInterval(int milliseconds) {
    // An unchanged value returns early, so the running count is not restarted.
    if (milliseconds == interval_) return;
    interval_ = milliseconds;
    Update();
}

void TTimer::SetEnabled(bool enabled) {
    if (enabled == enabled_) return;
    enabled_ = enabled;
    Update();
}

void TTimer::SetOnTimer(TNotifyEvent handler) {
    onTimer_ = std::move(handler);
    // Any handler assignment restarts the count, even the same handler.
    Update();
}

bool TTimer::Running() const {
    return timer_->isActive();
}

void TTimer::Update() {
    timer_->stop();
    tickWaiting_ = false;
    // An interval of zero or below, a disabled timer or no handler leaves it stopped.
    if (enabled_ && interval_ > 0 && onTimer_) timer_->start(interval_);
}

void TTimer::Tick() {
    tickWaiting_ = false;
    // The handler may have stopped the timer or been cleared between posting and delivery.
    if (!timer_->isActive() || !onTimer_) return;
    Deliver([this] { onTimer_(this); });
}

void TTimer::ReadProperty(TReader& reader, const TDfmProperty& property) {
    if (PropIs(property, "Interval")) {
        SetInterval(ReadInt(reader, property));
    } else if (PropIs(property, "Enabled")) {
        SetEnabled(ReadBool(reader, property));
    } else if (PropIs(property, "OnTimer")) {
        SetOnTimer(reader.Handler<TNotifyEvent>(property));
    } else {
        TComponent::ReadProperty(reader, property);
    }
}
