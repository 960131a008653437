#pragma once
// The personal-data window: the subject's code, name, sex, date of birth and
// education, the date of the examination and the examiner. Its controls
// mirror the personal fields of the examination record: they are copied into
// the record when the window is created and every time it closes, never in
// between. Blinking red marks point at the empty required fields.
#include <QDialog>

struct ExaminationRecord;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTimer;
class QToolButton;

class TSzemAd : public QDialog {
    Q_OBJECT
public:
    explicit TSzemAd(QWidget* parent = nullptr);

    // The record's six texts and sex into the controls (loading an examination).
    void ControlsFromRecord(const ExaminationRecord& record);
    // The new-examination command: the name, both dates, the examiner and the
    // education emptied, "férfi" checked. The code and CheckBox1 stay.
    void ClearForNewExamination();

    // Every close ends here and copies the controls into the record.
    void done(int result) override;
    void setVisible(bool visible) override;
    // Esc and the window system's close requests: only "Kész" closes.
    void reject() override {}

    QLineEdit* Edit1;  // name
    QLineEdit* Edit2;  // date of birth
    QLineEdit* Edit3;  // date of the examination
    QLineEdit* Edit4;  // code, typed in upper case
    QComboBox* ComboBox1;  // examiner
    QComboBox* ComboBox2;  // education
    QRadioButton* RadioButton1;  // "férfi"
    QRadioButton* RadioButton2;  // "nő"
    QCheckBox* CheckBox1;  // "legyen ez a fájlnév"
    QPushButton* BitBtn1;  // "Kész"
    QPushButton* BitBtn2;  // "&Súgó"

public slots:
    void Timer1Timer();
    void Edit3Enter();
    void SpeedButton1Click();
    void ComboBox1DropDown();
    void ComboBox2DropDown();
    void Button1Click();
    void Button2Click();
    void BitBtn2Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void CreateControls();
    void SetFocusOrder();
    void FormCreate();
    void FormClose();
    void CopyToRecord();
    void EditList(const char* selector);

    QLabel* Image1;  // marker of Edit1
    QLabel* Image2;  // marker of Edit4
    QLabel* Image3;  // marker of ComboBox2
    QToolButton* SpeedButton1;
    QPushButton* Button1;
    QPushButton* Button2;
    QTimer* Timer1;
    QTimer* Edit3Entered;
    // While the window is being shown: the focus it gives back to its last
    // control is no entering of that control.
    bool showing_ = false;
};
