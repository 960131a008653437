#pragma once
// The calendar date picker: one month at a time with Hungarian month and day
// names, steps by months, and a way back to the day the program started. A
// confirmed date goes into the examination-date field of the personal-data
// window. Confirming is the only way out: there is no cancel.
#include <QDate>
#include <QDialog>

class MonthView;
class QLabel;
class QTableWidget;

class TKalend : public QDialog {
    Q_OBJECT
public:
    // The displayed date starts at today, which "mai nap" returns to for the whole run.
    explicit TKalend(QWidget* parent = nullptr, const QDate& today = QDate::currentDate());

    // Esc and the window system's close requests do nothing.
    void reject() override {}

public slots:
    void OKbuttonClick();
    void Calendar1DblClick();
    void Calendar1Click();
    void NapokNeveClick();
    void PrevMonthClick();
    void nextMonthClick();
    void NowClick();

private:
    void CreateControls();
    void FormCreate();
    void RefreshCaptions();
    void SelectWholeStrip();
    void Confirm();
    void Display(const QDate& date);

    QLabel* EvSzam;
    QLabel* Honap;
    MonthView* Calendar1;
    QTableWidget* NapokNeve;
    QDate startDate_;
};
