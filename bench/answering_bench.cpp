// Answering: from an arrow key event to the next item shown in the answer
// window, through its real handler (the key preview, the answer line, the
// scoring, the answers lists, the next item painted), one answer per
// repetition, so the median is that of single answers. The baseline is the
// same key event to a bare dialog of the same size that only shows the next
// item's four statements, which is what showing an item costs at least.
#include "bench/bench_support.h"

#include "app/startup.h"
#include "examination/examination_record.h"
#include "questionnaire/item_rule.h"
#include "questionnaire/statement_bank.h"
#include "questionnaire/vizsgal.h"
#include "runtime/cp1250.h"
#include "ui/forms.h"

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <array>
#include <benchmark/benchmark.h>
#include <chrono>

namespace {

constexpr int kAnswers = 2 * kItemCount;  // two whole questionnaires
const std::array<Qt::Key, 4> kArrows = {Qt::Key_Left, Qt::Key_Up, Qt::Key_Down, Qt::Key_Right};

void SendKey(QWidget* window, QEvent::Type type, Qt::Key key)
{
    QWidget* focus = QApplication::focusWidget();
    QKeyEvent event(type, key, Qt::NoModifier);
    QApplication::sendEvent(focus && focus->window() == window ? focus : window, &event);
}

// The time from the key's press to its next item painted; the release
// follows outside the time.
bool TimeAnswer(QWidget* window, PaintWatch& watch, Qt::Key key, double& seconds)
{
    watch.start();
    const auto start = std::chrono::steady_clock::now();
    SendKey(window, QEvent::KeyPress, key);
    const bool shown = watch.waitUntilPainted();
    seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    SendKey(window, QEvent::KeyRelease, key);
    QCoreApplication::processEvents();
    return shown;
}

void ShowWindow(QWidget* window)
{
    window->show();
    window->activateWindow();
    PaintWatch(window).waitUntilPainted();
}

// The answer window as the program runs it, all windows created; a new
// examination starts whenever the closing screen has been reached.
void BM_AnswerKey(benchmark::State& state)
{
    static bool created = [] {
        CreateFormsOnce();
        ResetForNewExamination();
        ShowWindow(forms().vizsg);
        return true;
    }();
    (void)created;
    Tvizsg* window = forms().vizsg;
    static PaintWatch watch(window);
    static int answer = 0;
    for (auto _ : state) {
        if (Examination().CurrentItem == kClosingItem) {
            ResetForNewExamination();
            QEvent activate(QEvent::WindowActivate);
            QApplication::sendEvent(window, &activate);
            QCoreApplication::processEvents();
        }
        double seconds = 0;
        if (!TimeAnswer(window, watch, kArrows[answer++ % 4], seconds)) {
            state.SkipWithError("the next item was not painted");
            return;
        }
        state.SetIterationTime(seconds);
    }
}

// Four statement boxes and their labels that show the next item's texts.
class BareItemWindow : public QDialog {
public:
    BareItemWindow()
    {
        setFixedSize(516, 325);
        for (int position = Left; position <= Right; ++position) {
            memos_[position] = new QPlainTextEdit(this);
            memos_[position]->setGeometry(4 + 110 * position, 129, 105, 77);
            memos_[position]->setReadOnly(true);
            memos_[position]->setFocusPolicy(Qt::NoFocus);  // the keys are the window's
            labels_[position] = new QLabel(this);
            labels_[position]->move(6 + 110 * position, 111);
        }
    }

protected:
    void keyPressEvent(QKeyEvent*) override
    {
        item_ = item_ % kItemCount + 1;
        const auto entries = ItemEntries(*ItemBase(static_cast<std::uint8_t>(item_)));
        for (int position = Left; position <= Right; ++position) {
            labels_[position]->setText(QString::number(entries[position]));
            labels_[position]->adjustSize();
            memos_[position]->setPlainText(FromCp1250(BankEntry(entries[position]).text));
        }
    }

private:
    std::array<QPlainTextEdit*, 4> memos_{};
    std::array<QLabel*, 4> labels_{};
    int item_ = 0;
};

void BM_ShowItemBareQt(benchmark::State& state)
{
    static BareItemWindow* window = [] {
        LoadStatementBank();
        auto* bare = new BareItemWindow;
        ShowWindow(bare);
        return bare;
    }();
    static PaintWatch watch(window);
    static int answer = 0;
    for (auto _ : state) {
        double seconds = 0;
        if (!TimeAnswer(window, watch, kArrows[answer++ % 4], seconds)) {
            state.SkipWithError("the next item was not painted");
            return;
        }
        state.SetIterationTime(seconds);
    }
}

const bool registered = [] {
    for (auto* benchmark : {benchmark::RegisterBenchmark("BM_AnswerKey", BM_AnswerKey),
                            benchmark::RegisterBenchmark("BM_ShowItemBareQt", BM_ShowItemBareQt)})
        benchmark->UseManualTime()->Iterations(1)->Repetitions(kAnswers)->Unit(benchmark::kMicrosecond);
    AddFigure({"answering: arrow key to next item shown", "BM_AnswerKey", "BM_ShowItemBareQt", "", "median under 1 ms",
               [](double seconds, double) { return seconds < 1e-3; }});
    return true;
}();

}
