// The names and descriptions that screen readers and other assistive technology read.
#include "Unit1.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Qt knows no role for the program's own widgets: the window, its panel and the pictures
// would be read as unnamed fillers.
QAccessibleInterface* AccessibleControl(const QString& className, QObject* object) {
    auto* widget = qobject_cast<QWidget*>(object);
    // A null answer tells Qt that this factory has nothing for the object, and Qt goes on to its
    // other factories; the cast gives null for an object that is no widget.
    if (widget == nullptr) return nullptr;
    if (className == QLatin1String("TForm1")) return new QAccessibleWidget(widget, QAccessible::Window);
    if (className == QLatin1String("ImageBox")) return new QAccessibleWidget(widget, QAccessible::Graphic);
    // Qt offers the object's own class name first and then those of its base classes, so a label,
    // itself a QFrame, can also arrive here as "QFrame". The object name is what singles out the
    // panel.
    if (className == QLatin1String("QFrame") && object->objectName() == QLatin1String("Panel1")) {
        return new QAccessibleWidget(widget, QAccessible::Pane);
    }
    return nullptr;
}

void Name(QWidget* widget, const char* objectName, const QString& name, const QString& description = {}) {
    // The object name goes first: setting the accessible name can make Qt ask for the widget's
    // interface at once, and AccessibleControl knows the panel by its object name alone.
    widget->setObjectName(QLatin1String(objectName));
    widget->setAccessibleName(name);
    // An empty description leaves the one already set untouched rather than clearing it.
    if (!description.isEmpty()) widget->setAccessibleDescription(description);
}

}  // namespace

void TForm1::NameControls() {
    // The static's initialiser runs on the first call alone, so further calls add no factory.
    // installFactory returns nothing, and the comma gives the constant its value.
    static const bool installed = (QAccessible::installFactory(&AccessibleControl), true);
    (void)installed;

    Name(Image1, "Image1", QStringLiteral("Рисунок"));
    DescribeDrawing({});
    Name(Panel1, "Panel1", QStringLiteral("Шаблоны и построение"));
    // The name is taken from the caption, so what is heard and what is shown stay the same.
    Name(CheckBox1, "CheckBox1", CheckBox1->text(), QStringLiteral("Участвует ли шаблон 1 в построении"));
    Name(Button3, "Button3", QStringLiteral("Сохранить шаблон 1"),
         QStringLiteral("Сохранить рисунок шаблона 1 в файл"));
    // The editor pictures get no description here because theirs depends on the chosen vertex;
    // RefreshEditorAids writes it.
    Name(Image2, "Image2", QStringLiteral("Шаблон 1"));
    Name(Label2, "Label2", QStringLiteral("Число отрезков шаблона 1"));
    Name(SpinEdit1, "SpinEdit1", QStringLiteral("Число отрезков шаблона 1"),
         QStringLiteral("Изменение выпрямляет шаблон 1"));
    Name(CheckBox2, "CheckBox2", CheckBox2->text(), QStringLiteral("Участвует ли шаблон 2 в построении"));
    Name(Button4, "Button4", QStringLiteral("Сохранить шаблон 2"),
         QStringLiteral("Сохранить рисунок шаблона 2 в файл"));
    Name(Image3, "Image3", QStringLiteral("Шаблон 2"));
    Name(Label1, "Label1", QStringLiteral("Число отрезков шаблона 2"));
    Name(SpinEdit3, "SpinEdit3", QStringLiteral("Число отрезков шаблона 2"),
         QStringLiteral("Изменение выпрямляет шаблон 2"));
    Name(Label3, "Label3", QStringLiteral("Число шагов"));
    Name(SpinEdit2, "SpinEdit2", QStringLiteral("Число шагов"));
    Name(Label4, "Label4", Label4->text());
    Name(Edit1, "Edit1", QStringLiteral("Число сегментов будет"), QStringLiteral("Только для чтения"));
    Name(Button1, "Button1", Button1->text(), QStringLiteral("Построить фрактал в области рисунка"));
    Name(Button2, "Button2", Button2->text(), QStringLiteral("Сохранить рисунок в файл"));
    // A buddy ties the label to its box for assistive technology and for the label's shortcut key.
    // The numbers do not match: Label2 goes with SpinEdit1, and Label1 with SpinEdit3.
    Label2->setBuddy(SpinEdit1);
    Label1->setBuddy(SpinEdit3);
    Label3->setBuddy(SpinEdit2);
    Label4->setBuddy(Edit1);
    // Reads both templates, so they must exist before NameControls is called.
    RefreshEditorAids();
}

// A screen reader cannot see the note painted in the drawing's corner: it hears it with
// the drawing, and Qt tells it of each change of the description.
void TForm1::DescribeDrawing(const QString& note) {
    // The text is put together anew from this base each time, so a new note replaces the old one
    // and an empty note removes it.
    const QString description = QStringLiteral("Построенный фрактал");
    Image1->setAccessibleDescription(note.isEmpty() ? description : description + QStringLiteral(". ") + note);
}
