/*
 * Tests display helpers. DeferredIcon builds its picture only on the first request and shares it
 * with its copies, while StandardIcon and OkIcon give the style's own pictures. WhenShown queues
 * steps for a widget; they run once, in order, when its window is first shown, or at once in a
 * window already shown. AutoSize brings a label to its size hint on the same schedule.
 */
#include "ui/look.h"

#include <QApplication>
#include <QDialog>
#include <QImage>
#include <QLabel>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace {

// Renders at 16×16 so two icons can be compared by their pixels.
QImage PictureOf(const QIcon& icon)
{
    return icon.pixmap(16, 16).toImage();
}

TEST(DeferredIconTest, MakesItsPictureOnceAtTheFirstQuestionAndShowsThatPicture)
{
    int made = 0;
    const QIcon deferred = DeferredIcon([&made] {
        ++made;
        QPixmap red(16, 16);
        red.fill(Qt::red);
        return QIcon(red);
    });
    EXPECT_EQ(made, 0);
    // Copying does not build the picture, and asking both the copy and the original for pixels
    // builds it only once.
    const QIcon copy = deferred;
    EXPECT_FALSE(copy.isNull());
    EXPECT_EQ(PictureOf(copy).pixelColor(8, 8), QColor(Qt::red));
    EXPECT_EQ(PictureOf(deferred).pixelColor(8, 8), QColor(Qt::red));
    EXPECT_EQ(made, 1);
}

TEST(DeferredIconTest, StandardPicturesAreTheStylesOwn)
{
    for (QStyle::StandardPixmap picture :
         {QStyle::SP_FileIcon, QStyle::SP_DialogOpenButton, QStyle::SP_DialogSaveButton, QStyle::SP_DialogOkButton}) {
        SCOPED_TRACE(picture);
        EXPECT_EQ(PictureOf(StandardIcon(picture)), PictureOf(QApplication::style()->standardIcon(picture)));
    }
    EXPECT_EQ(PictureOf(OkIcon()), PictureOf(QApplication::style()->standardIcon(QStyle::SP_DialogOkButton)));
}

TEST(WhenShownTest, WaitsForAHiddenWindowAndRunsItsStepsOnceInOrderBeforeThePaint)
{
    QDialog window;
    auto* label = new QLabel(QStringLiteral("Vortaka-féle érdeklődési kérdőív"), &window);
    std::vector<int> steps;
    WhenShown(label, [&] { steps.push_back(1); });
    WhenShown(label, [&] { steps.push_back(2); });
    AutoSize(label);
    EXPECT_TRUE(steps.empty());
    // In a hidden window AutoSize waits too, so the label is still narrower than its hint.
    EXPECT_LT(label->width(), label->sizeHint().width());

    window.show();
    // Both steps have run, in order, by the time show() returns.
    EXPECT_EQ(steps, (std::vector<int>{1, 2}));
    EXPECT_EQ(label->size(), label->sizeHint());

    window.hide();
    window.show();
    // A second show runs nothing again.
    EXPECT_EQ(steps, (std::vector<int>{1, 2}));
    window.hide();
}

TEST(WhenShownTest, RunsAtOnceInAShownWindow)
{
    QDialog window;
    auto* label = new QLabel(&window);
    window.show();
    label->setText(QStringLiteral("Eredmények"));
    int runs = 0;
    WhenShown(label, [&runs] { ++runs; });
    EXPECT_EQ(runs, 1);
    AutoSize(label);
    EXPECT_EQ(label->size(), label->sizeHint());
    window.hide();
}

}
