/*
 * Builds each application window in turn and writes its widget tree as a Qt Designer .ui XML file
 * under /tmp/uidump/. main sets up a QApplication and a test fixture, then calls dump once per
 * window. dump renders the body into a string through widget, which recurses via children, and
 * only afterwards writes the header, body, custom-widget list and footer to the file. The stream
 * pointer out and the customs set are file-level state that dump resets for each window, so widget
 * and its helpers work only inside a dump call. Most properties are emitted only when they differ
 * from a default.
 */
#include "tests/common/test_support.h"
#include "app/login_window.h"
#include "app/backup_window.h"
#include "masters/cannibalisation_master_window.h"
#include "masters/item_master_window.h"
#include "masters/opening_stock_window.h"
#include "masters/site_master_window.h"
#include "masters/supplier_master_window.h"
#include "purchasing/purchase_order_window.h"
#include "printing/gate_pass_search_window.h"
#include "printing/receipt_search_window.h"
#include "printing/transfer_search_window.h"
#include <QtWidgets>
#include <QFile>
#include <QTextStream>

static QString esc(const QString& s) { return s.toHtmlEscaped(); }
// Every helper writes through this pointer; dump points it at a string-backed stream so the custom
// classes are known before anything reaches the file.
static QTextStream* out;
// Holds "Class|BaseClass" pairs for namespaced classes met during the walk; being a set, a class
// used many times is listed once.
static QSet<QString> customs;
// One space per depth level, so depth 3 gives three spaces.
static QString ind(int d) { return QString(d * 1, QLatin1Char(' ')); }

// The inner text must already be finished XML; it is written unescaped.
static void prop(int d, const QString& name, const QString& inner) {
    *out << ind(d) << "<property name=\"" << name << "\">" << inner << "</property>\n";
}
// Escapes the text, so "A & B" becomes "A &amp; B".
static QString str(const QString& s) { return "<string>" + esc(s) + "</string>"; }
static QString rect(const QRect& r) {
    return QString("<rect><x>%1</x><y>%2</y><width>%3</width><height>%4</height></rect>").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}
// Alpha is placeholder %4, so the arg calls run in red, green, blue, alpha order.
static QString colour(const QColor& c) { return QString("<color alpha=\"%4\"><red>%1</red><green>%2</green><blue>%3</blue></color>").arg(c.red()).arg(c.green()).arg(c.blue()).arg(c.alpha()); }

// Runs only for widgets with an explicitly set palette; for each of the three colour groups it
// lists those of the seven roles whose colour differs from the application palette, and writes a
// group element even when it holds no roles.
static void palette(int d, QWidget* w) {
    QWidget* p = w->parentWidget();
    QPalette ref = p ? p->palette() : QApplication::palette();
    if (!w->testAttribute(Qt::WA_SetPalette)) return;
    QList<QPalette::ColorRole> roles{QPalette::WindowText, QPalette::Button, QPalette::Base, QPalette::Window, QPalette::Text, QPalette::ButtonText, QPalette::Highlight};
    QString body;
    for (auto grp : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        const char* gn = grp == QPalette::Active ? "active" : grp == QPalette::Inactive ? "inactive" : "disabled";
        QString g;
        for (auto r : roles) {
            QPalette app = QApplication::palette();
            if (w->palette().color(grp, r) != app.color(grp, r)) {
                // The role name comes from Qt's meta enum, for example "WindowText".
                QString rn = QMetaEnum::fromType<QPalette::ColorRole>().valueToKey(r);
                g += QString("<colorrole role=\"%1\"><brush brushstyle=\"SolidPattern\">%2</brush></colorrole>").arg(rn, colour(w->palette().color(grp, r)));
            }
        }
        body += QString("<%1>%2</%1>").arg(gn, g);
    }
    prop(d, "palette", "<palette>" + body + "</palette>");
}

// Runs only for widgets with an explicitly set font; the point size is rounded, so 10.5 is written
// as 11, and a font without a point size (pointSizeF not above zero) gets no size element.
static void font(int d, QWidget* w) {
    if (!w->testAttribute(Qt::WA_SetFont)) return;
    QFont f = w->font();
    QString s = "<font><family>" + esc(f.family()) + "</family>";
    if (f.pointSizeF() > 0) s += QString("<pointsize>%1</pointsize>").arg(qRound(f.pointSizeF()));
    if (f.bold()) s += "<bold>true</bold>";
    s += "</font>";
    prop(d, "font", s);
}

// Declared ahead because widget and children call each other.
static void widget(int d, QWidget* w, bool top);

// Visits only direct child widgets, skipping separate windows and children whose names start with
// "qt_".
static void children(int d, QWidget* w) {
    for (QObject* o : w->children()) {
        auto* c = qobject_cast<QWidget*>(o);
        if (!c || c->isWindow() || c->objectName().startsWith("qt_")) continue;
        // Designer needs a name on every widget, so unnamed ones become Unnamed1, Unnamed2 and so
        // on; the counter is static, so numbering carries on across all windows in one run.
        if (c->objectName().isEmpty()) { static int n = 0; c->setObjectName(QString("Unnamed%1").arg(++n)); qWarning("unnamed child %s of %s", c->metaObject()->className(), qPrintable(w->objectName())); }
        widget(d, c, false);
    }
}

static void widget(int d, QWidget* w, bool top) {
    QString cls = w->metaObject()->className();
    // The top-level window is always written as a plain QWidget.
    if (top) cls = "QWidget";
    // Records the class with its direct superclass for the customwidgets section.
    if (cls.contains("::")) customs.insert(cls + "|" + w->metaObject()->superClass()->className());
    *out << ind(d) << "<widget class=\"" << cls << "\" name=\"" << w->objectName() << "\">\n";
    int e = d + 1;
    if (top) {
        // The top level gets geometry at the origin with its current size.
        prop(e, "geometry", rect(QRect(QPoint(0,0), w->size())));
        // A fixed-size window has equal minimum and maximum, so both are pinned to the current
        // size.
        if (w->minimumSize() == w->maximumSize()) {
            prop(e, "minimumSize", QString("<size><width>%1</width><height>%2</height></size>").arg(w->width()).arg(w->height()));
            prop(e, "maximumSize", QString("<size><width>%1</width><height>%2</height></size>").arg(w->width()).arg(w->height()));
        }
        prop(e, "windowTitle", str(w->windowTitle()));
    } else prop(e, "geometry", rect(w->geometry()));
    // Children of a disabled parent are already disabled, so only the root of a disabled subtree
    // is marked.
    if (!w->isEnabled() && (!w->parentWidget() || w->parentWidget()->isEnabled())) prop(e, "enabled", "<bool>false</bool>");
    font(e, w); palette(e, w);
    if (w->autoFillBackground()) prop(e, "autoFillBackground", "<bool>true</bool>");
    if (!w->toolTip().isEmpty()) prop(e, "toolTip", str(w->toolTip()));
    // The top level is left out here because a window not yet shown counts as hidden.
    if (!top && w->isHidden()) prop(e, "visible", "<bool>false</bool>");
    // Frame settings for frames other than scroll areas and labels; labels write their own frame
    // shape below.
    if (auto* f = qobject_cast<QFrame*>(w); f && !qobject_cast<QAbstractScrollArea*>(w) && !qobject_cast<QLabel*>(w)) {
        if (f->frameShape() != QFrame::NoFrame) prop(e, "frameShape", "<enum>QFrame::" + QString(QMetaEnum::fromType<QFrame::Shape>().valueToKey(f->frameShape())) + "</enum>");
        if (f->frameShadow() != QFrame::Plain) prop(e, "frameShadow", "<enum>QFrame::" + QString(QMetaEnum::fromType<QFrame::Shadow>().valueToKey(f->frameShadow())) + "</enum>");
    }
    if (auto* l = qobject_cast<QLabel*>(w)) {
        if (l->frameShape() != QFrame::NoFrame) prop(e, "frameShape", "<enum>QFrame::" + QString(QMetaEnum::fromType<QFrame::Shape>().valueToKey(l->frameShape())) + "</enum>");
        prop(e, "text", str(l->text()));
        // Anything other than left and vertical-centre keeps one horizontal and one vertical flag,
        // so AlignRight|AlignTop becomes "Qt::AlignRight|Qt::AlignTop".
        if (l->alignment() != (Qt::AlignLeft | Qt::AlignVCenter)) {
            QStringList a; auto al = l->alignment();
            if (al & Qt::AlignRight) a << "Qt::AlignRight"; else if (al & Qt::AlignHCenter) a << "Qt::AlignHCenter"; else a << "Qt::AlignLeft";
            if (al & Qt::AlignTop) a << "Qt::AlignTop"; else if (al & Qt::AlignBottom) a << "Qt::AlignBottom"; else a << "Qt::AlignVCenter";
            prop(e, "alignment", "<set>" + a.join("|") + "</set>");
        }
        if (l->wordWrap()) prop(e, "wordWrap", "<bool>true</bool>");
        if (l->buddy()) prop(e, "buddy", "<cstring>" + l->buddy()->objectName() + "</cstring>");
    }
    if (auto* b = qobject_cast<QAbstractButton*>(w)) {
        prop(e, "text", str(b->text()));
        // Radio buttons and check boxes are left out here.
        if (b->isCheckable() && !qobject_cast<QRadioButton*>(w) && !qobject_cast<QCheckBox*>(w)) prop(e, "checkable", "<bool>true</bool>");
        if (b->isChecked()) prop(e, "checked", "<bool>true</bool>");
    }
    if (auto* b = qobject_cast<QPushButton*>(w)) {
        // Written only when autoDefault is false.
        if (!b->autoDefault() ) prop(e, "autoDefault", "<bool>false</bool>");
        if (b->isDefault()) prop(e, "default", "<bool>true</bool>");
    }
    if (auto* g = qobject_cast<QGroupBox*>(w)) prop(e, "title", str(g->title()));
    // Line edits whose parent is a combo box or spin box are skipped; 32767 is QLineEdit's default
    // maximum length.
    if (auto* le = qobject_cast<QLineEdit*>(w); le && !qobject_cast<QComboBox*>(w->parentWidget()) && !qobject_cast<QAbstractSpinBox*>(w->parentWidget())) {
        if (!le->text().isEmpty()) prop(e, "text", str(le->text()));
        if (le->echoMode() == QLineEdit::Password) prop(e, "echoMode", "<enum>QLineEdit::Password</enum>");
        if (le->isReadOnly()) prop(e, "readOnly", "<bool>true</bool>");
        if (le->maxLength() != 32767) prop(e, "maxLength", QString("<number>%1</number>").arg(le->maxLength()));
    }
    if (auto* c = qobject_cast<QComboBox*>(w)) {
        if (c->isEditable()) prop(e, "editable", "<bool>true</bool>");
        if (c->isEditable() && c->insertPolicy() == QComboBox::NoInsert) prop(e, "insertPolicy", "<enum>QComboBox::NoInsert</enum>");
    }
    if (auto* t = qobject_cast<QPlainTextEdit*>(w)) { if (t->tabChangesFocus()) prop(e, "tabChangesFocus", "<bool>true</bool>"); }
    // Unlike most properties, calendarPopup is written for every date edit, true or false.
    if (auto* de = qobject_cast<QDateEdit*>(w)) { prop(e, "calendarPopup", de->calendarPopup() ? "<bool>true</bool>" : "<bool>false</bool>"); }
    // Each page is written as a plain QWidget with a title attribute; an unnamed third page of
    // "tabs" becomes "tabs_page2".
    if (auto* tab = qobject_cast<QTabWidget*>(w)) {
        for (int i = 0; i < tab->count(); ++i) {
            QWidget* p = tab->widget(i);
            if (p->objectName().isEmpty()) p->setObjectName(QString("%1_page%2").arg(tab->objectName()).arg(i));
            *out << ind(e) << "<widget class=\"QWidget\" name=\"" << p->objectName() << "\">\n";
            *out << ind(e+1) << "<attribute name=\"title\">" << str(tab->tabText(i)) << "</attribute>\n";
            children(e + 1, p);
            *out << ind(e) << "</widget>\n";
        }
    } else if (!qobject_cast<QAbstractScrollArea*>(w) && !qobject_cast<QComboBox*>(w) && !qobject_cast<QAbstractSpinBox*>(w) && !(cls.startsWith("ui::") || cls.startsWith("printing::Link"))) {
        children(e, w);
    }
    *out << ind(d) << "</widget>\n";
}

// Writes one window's .ui file; cls becomes the class element.
static void dump(QWidget* w, const QString& cls, const QString& path) {
    QFile f(path); f.open(QIODevice::WriteOnly | QIODevice::Truncate);
    // Clearing customs here keeps one window's custom classes out of the next file.
    QString body; QTextStream s(&body); out = &s; customs.clear();
    widget(1, w, true);
    QTextStream o(&f);
    o << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<ui version=\"4.0\">\n <class>" << cls << "</class>\n" << body;
    if (!customs.isEmpty()) {
        o << " <customwidgets>\n";
        for (const QString& c : customs) {
            QString n = c.section('|', 0, 0), base = c.section('|', 1, 1);
            QMap<QString,QString> hdr{{"ui::ListView","ui/listview.h"},{"ui::FlexGrid","ui/flexgrid.h"},{"ui::DateBox","ui/datebox.h"},{"printing::LinkLabel","printing/link_label.h"}};
            o << "  <customwidget>\n   <class>" << n << "</class>\n   <extends>" << base << "</extends>\n   <header>" << hdr.value(n, "??") << "</header>\n  </customwidget>\n";
        }
        o << " </customwidgets>\n";
    }
    // Resources and connections are always written empty.
    o << " <resources/>\n <connections/>\n</ui>\n";
}

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    testing::Fixture fx;
    // All files go to this fixed directory, which mkpath creates along with any missing parents.
    const QString d = "/tmp/uidump/";
    QDir().mkpath(d);
    { auto* w = new lo; dump(w, "lo", d + "login_window.ui"); }
    { auto* w = new Frm_backup; dump(w, "Frm_backup", d + "backup_window.ui"); }
    { auto* w = new Form17; dump(w, "Form17", d + "supplier_master_window.ui"); }
    { auto* w = new Form18; dump(w, "Form18", d + "cannibalisation_master_window.ui"); }
    { auto* w = new Form19; dump(w, "Form19", d + "item_master_window.ui"); }
    { auto* w = new Form20; dump(w, "Form20", d + "site_master_window.ui"); }
    { auto* w = new Form5; dump(w, "Form5", d + "opening_stock_window.ui"); }
    { auto* w = new purchasing::Form1; dump(w, "Form1", d + "purchase_order_window.ui"); }
    { auto* w = new printing::Form7; dump(w, "Form7", d + "gate_pass_search_window.ui"); }
    { auto* w = new printing::Form8; dump(w, "Form8", d + "receipt_search_window.ui"); }
    { auto* w = new printing::Form16; dump(w, "Form16", d + "transfer_search_window.ui"); }
    return 0;
}
