/*
 * ModalDriver checks the active modal widget every 5 ms. When that widget matches the front
 * expectation, the driver queues the action on a zero-delay timer, records the widget in handled_,
 * and waits through an event filter for it to hide. sinceProgress_ restarts at every step; once
 * stallMs_ passes, a handled window still open, an unexpected modal, or an expected window that
 * never appeared is added to failures_. ClickButton is a small lookup-and-click helper.
 */
#include "modal_driver.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QTest>

namespace {
bool Matches(QWidget* widget, const QString& name)
{
    // Either the object name or the class name may be used in an expectation.
    return widget->objectName() == name || QString::fromLatin1(widget->metaObject()->className()) == name;
}

QString Describe(QWidget* widget)
{
    return QString::fromLatin1(widget->metaObject()->className()) + QLatin1Char('/') + widget->objectName();
}
}

ModalDriver::ModalDriver(int stallMs) : stallMs_(stallMs)
{
    connect(&timer_, &QTimer::timeout, this, &ModalDriver::poll);
    timer_.start(5);
    sinceProgress_.start();
}

ModalDriver::~ModalDriver()
{
    timer_.stop();
}

ModalDriver& ModalDriver::expect(const QString& name, std::function<void(QWidget*)> action)
{
    expected_.push_back({name, std::move(action)});
    sinceProgress_.restart();
    return *this;
}

QStringList ModalDriver::failures() const
{
    QStringList all = failures_;
    for (const auto& e : expected_)
        all << QStringLiteral("never shown: ") + e.name;
    return all;
}

// A handled window that hides is done with, and may be expected again.
bool ModalDriver::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Hide && watched == handled_) {
        watched->removeEventFilter(this);
        handled_ = nullptr;
        // The clock restarts so the next expectation gets the full stall time.
        sinceProgress_.restart();
    }
    // Returns false so the Hide event still reaches the window.
    return false;
}

void ModalDriver::poll()
{
    QWidget* modal = QApplication::activeModalWidget();
    if (modal && modal == handled_) {
        // Still closing after its action, or left open by it.
        if (sinceProgress_.elapsed() > stallMs_)
            giveUp(modal);
        return;
    }
    if (modal && !expected_.empty() && Matches(modal, expected_.front().name)) {
        // The action is moved out before the expectation is dropped from the queue.
        auto action = std::move(expected_.front().action);
        expected_.pop_front();
        handled_ = modal;
        modal->installEventFilter(this);
        sinceProgress_.restart();
        // If the window is destroyed before the timer fires, the guarded pointer is null and the
        // action is skipped.
        QPointer<QWidget> target = modal;
        QTimer::singleShot(0, modal, [target, action] {
            if (target)
                action(target);
        });
        return;
    }
    if (sinceProgress_.elapsed() <= stallMs_)
        return;
    // A modal window that matches nothing is closed once the stall time has passed.
    if (modal) {
        giveUp(modal);
    } else if (!expected_.empty()) {
        // An expected window that never came is dropped, so the wait moves on to the next one.
        failures_ << QStringLiteral("did not appear in time: ") + expected_.front().name;
        expected_.pop_front();
        sinceProgress_.restart();
    }
}

void ModalDriver::giveUp(QWidget* modal)
{
    failures_ << QStringLiteral("left open: ") + Describe(modal);
    // reject() ends a dialog's exec() loop; hide() covers modal widgets that are not dialogs.
    if (auto* dialog = qobject_cast<QDialog*>(modal))
        dialog->reject();
    modal->hide();
    handled_ = nullptr;
    sinceProgress_.restart();
}

void ClickButton(QWidget* window, const char* objectName)
{
    auto* button = window->findChild<QAbstractButton*>(QLatin1String(objectName));
    // A missing button is ignored without any failure.
    if (button)
        QTest::mouseClick(button, Qt::LeftButton);
}
