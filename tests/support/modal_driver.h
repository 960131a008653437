#pragma once
// Drives modal windows in tests. Each expectation names a window (object name
// or class name) and an action to run on it once it is the active modal
// window. The action runs from its own zero-delay timer, so it may open
// further modal windows. A window that does not appear, or a modal window
// that stays open with nothing expected of it, is closed after the stall
// limit and recorded as a failure: a test never hangs on a dialog.
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QTimer>
#include <QElapsedTimer>
#include <deque>
#include <functional>

class QWidget;

class ModalDriver : public QObject {
public:
    explicit ModalDriver(int stallMs = 3000);
    ~ModalDriver() override;

    ModalDriver& expect(const QString& name, std::function<void(QWidget*)> action);

    // What went wrong, empty when every expectation was met in order.
    QStringList failures() const;
    bool allMet() const { return expected_.empty(); }

private:
    struct Expectation {
        QString name;
        std::function<void(QWidget*)> action;
    };

    bool eventFilter(QObject* watched, QEvent* event) override;
    void poll();
    void giveUp(QWidget* modal);

    std::deque<Expectation> expected_;
    QStringList failures_;
    QPointer<QWidget> handled_;
    QTimer timer_;
    QElapsedTimer sinceProgress_;
    int stallMs_;
};

// Clicks the child button of a window by its object name.
void ClickButton(QWidget* window, const char* objectName);
