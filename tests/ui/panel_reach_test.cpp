// Every control of the panel within reach on any screen: run again on a small screen at
// scale 2, where the window cannot have its designed height (see CMakeLists.txt).
#include "tests/support/WindowDriver.h"

#include <QApplication>
#include <QCheckBox>
#include <QFrame>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QWindow>

#include <set>

#include <gtest/gtest.h>

namespace {

// Which widget a real press on the window reaches.
class PressWatch : public QObject {
public:
    QWidget* pressed = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::MouseButtonPress && watched->isWidgetType() && pressed == nullptr)
            pressed = static_cast<QWidget*>(watched);
        return false;
    }
};

// Tab goes through every control of the panel; each, once it has the focus, stands whole
// on the screen and in view, and a click of the mouse at its middle reaches it. The panel
// scrolls only where the window is shorter than designed; otherwise it is where it was.
TEST(PanelReach, EveryControlIsOnScreenInViewAndTakesARealClick) {
    WindowDriver driver;
    TForm1& form = driver.form;
    const QRect screen = form.screen()->availableGeometry();
    auto* scroll = qobject_cast<QScrollArea*>(form.Panel1->parentWidget()->parentWidget());
    RecordProperty("window", QStringLiteral("%1 x %2").arg(form.width()).arg(form.height()).toStdString());
    if (form.height() >= 531) {
        EXPECT_EQ(form.Panel1->parentWidget(), &form);
    } else {
        EXPECT_NE(scroll, nullptr);
    }
    if (scroll != nullptr) {
        EXPECT_EQ(scroll->geometry(), QRect(form.width() - 237, 0, 237, form.height()));
        EXPECT_EQ(scroll->focusPolicy(), Qt::NoFocus);
        // The mouse alone scrolls it too, by its scroll bar on the screen.
        QScrollBar* bar = scroll->verticalScrollBar();
        EXPECT_TRUE(bar->isVisible());
        EXPECT_TRUE(screen.contains(QRect(bar->mapToGlobal(QPoint(0, 0)), bar->size())));
        EXPECT_FALSE(scroll->horizontalScrollBar()->isVisible());
    }

    const std::set<QWidget*> expected = {form.CheckBox1, form.Button3, form.Image2,  form.SpinEdit1,
                                         form.CheckBox2, form.Button4, form.Image3,  form.SpinEdit3,
                                         form.SpinEdit2, form.Edit1,   form.Button1, form.Button2};
    std::set<QWidget*> reached;
    PressWatch watch;
    qApp->installEventFilter(&watch);
    form.SpinEdit1->setFocus(Qt::TabFocusReason);
    for (int tab = 0; tab < 24 && reached.size() < expected.size(); ++tab) {
        QWidget* focus = QApplication::focusWidget();
        while (focus != nullptr && !expected.contains(focus)) focus = focus->parentWidget();
        if (focus != nullptr && !reached.contains(focus)) {
            reached.insert(focus);
            const std::string name = focus->objectName().toStdString();
            const QRect global(focus->mapToGlobal(QPoint(0, 0)), focus->size());
            EXPECT_TRUE(screen.contains(global)) << name;
            EXPECT_EQ(focus->visibleRegion().boundingRect(), focus->rect()) << name;
            watch.pressed = nullptr;
            const QPoint middle = focus->mapTo(&form, focus->rect().center());
            QTest::mouseClick(form.windowHandle(), Qt::LeftButton, {}, middle);
            EXPECT_TRUE(watch.pressed == focus || (watch.pressed != nullptr && focus->isAncestorOf(watch.pressed)))
                << name << " got no click; " << (watch.pressed ? watch.pressed->objectName().toStdString() : "none");
            QWidget* shown = QApplication::focusWidget();
            // The click took the focus where it goes; Tab goes on from the control reached.
            if (shown != focus && !focus->isAncestorOf(shown)) focus->setFocus(Qt::TabFocusReason);
        }
        driver.Press(Qt::Key_Tab);
    }
    qApp->removeEventFilter(&watch);
    EXPECT_EQ(reached, expected);
}

}  // namespace
