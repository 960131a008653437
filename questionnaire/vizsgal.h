#pragma once
// The answer-entry window, where the subject takes the questionnaire: one item
// at a time, four statements in a diamond with an arrow button towards each.
// A choice, by arrow button or arrow key, is recorded in the current
// examination with the time it took, scored at once, copied to the archive's
// recovery file and followed by the next item; after the last item the
// closing screen offers STOP, the only way to close the window.
#include "questionnaire/item_rule.h"

#include <QDialog>
#include <array>
#include <cstdint>
#include <optional>

class AnswersModel;
class QFrame;
class QLabel;
class QListView;
class QPlainTextEdit;
class QPushButton;
class QToolButton;

class Tvizsg : public QDialog {
    Q_OBJECT
public:
    explicit Tvizsg(QWidget* parent = nullptr);
    ~Tvizsg() override;

    // The window's width with its frame; where the window has no frame, its
    // client width. F10 and the two width buttons work on this width.
    int outerWidth() const;
    void setOuterWidth(int width);

    // Every way of closing ends here; STOP is the only one that reaches it.
    void done(int result) override;
    // Esc and the window system's close requests: the subject must not leave
    // the questionnaire, so they do nothing.
    void reject() override;

public slots:
    void SpeedButton1Click();
    void SpeedButton2Click();
    void SpeedButton3Click();
    void SpeedButton4Click();
    void SpeedButton5Click();
    void SpeedButton6Click();
    void StopGombClick();

protected:
    bool event(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    // Key preview: the window sees the keys of all its controls first.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void CreateControls();
    void FormCreate();
    void FormActivate();
    void FormClose();
    // Both return whether the key is the window's, so that no control sees it.
    bool FormKeyDown(int key);
    bool FormKeyUp(int key);
    void HoldKey(Position position);
    void ShowItem(std::uint8_t item);
    void Answer(Position position);
    bool RecordAnswer(Position position);
    bool IsOwnWidget(QObject* object) const;

    // Indexed by Position: Memo1 to Memo4, Label2 to Label5, SpeedButton1 to SpeedButton4.
    std::array<QPlainTextEdit*, 4> Memos{};
    std::array<QLabel*, 4> Labels{};
    std::array<QToolButton*, 4> ArrowButtons{};
    QFrame* Bevel1 = nullptr;
    QLabel* Image1 = nullptr;
    QPushButton* StopGomb = nullptr;
    QToolButton* SpeedButton5 = nullptr;
    QToolButton* SpeedButton6 = nullptr;
    QListView* Valasz = nullptr;
    AnswersModel* ValaszModel = nullptr;

    // The entries on screen at Left, Top, Bottom, Right; none when the item
    // counter names no item.
    std::optional<std::array<std::uint8_t, 4>> ShownEntries;
    // Per arrow key (by Position): true while the key is up. Only a key that
    // was up answers, so holding a key answers one item.
    std::array<bool, 4> KeyReleased{true, true, true, true};
    // Per arrow key: the window system's time of its last release.
    std::array<quint64, 4> ReleaseTime{};
    // When the item on screen was shown, on the answer clock: an answer's
    // time runs from here.
    std::int64_t ItemShownAt = 0;
};
