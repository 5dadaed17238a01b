#include "app/company_window.h"

#include "data/database.h"
#include "data/schema.h"
#include "data/sql.h"
#include "data/transaction.h"
#include "ui/messages.h"

#include <QCloseEvent>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace company {

std::array<QString, 12> load()
{
    std::array<QString, 12> out;
    const db::Row r = db::firstRow(QStringLiteral("SELECT * FROM aboutus ORDER BY rowid LIMIT 1"));
    // Null and the text "Null" leave the box empty; any other value shows as stored.
    for (int i = 0; i < 12 && i < r.size(); ++i)
        if (!r.at(i).isNull() && r.at(i).toString() != QLatin1String("Null"))
            out[i] = r.at(i).toString();
    return out;
}

void save(const std::array<QString, 12>& boxes)
{
    const QStringList cols = schema::columnNames(QStringLiteral("aboutus"));
    db::Transaction t;
    const QVariant rowid = db::scalar(QStringLiteral("SELECT rowid FROM aboutus ORDER BY rowid LIMIT 1"));
    if (rowid.isNull()) {
        QVariantList values;
        for (const QString& b : boxes)
            values << (b.trimmed().isEmpty() ? QVariant() : QVariant(b));
        db::insertRow(QStringLiteral("aboutus"), values);
    } else {
        QStringList sets;
        QVariantList binds;
        for (int i = 0; i < 12; ++i) {
            if (boxes[i].trimmed().isEmpty())
                continue;
            sets << QStringLiteral("\"%1\" = ?").arg(cols.at(i));
            binds << boxes[i];
        }
        if (!sets.isEmpty()) {
            binds << rowid;
            db::exec(QStringLiteral("UPDATE aboutus SET %1 WHERE rowid = ?").arg(sets.join(QStringLiteral(", "))),
                     binds);
        }
    }
    t.commit();
}

} // namespace company

Form4::Form4(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("Form4"));
    setWindowTitle(QStringLiteral("Company Information"));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(224, 224, 224));
    setPalette(pal);

    Frame1 = new QFrame(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Frame1->setAutoFillBackground(true);
    QPalette white = Frame1->palette();
    white.setColor(QPalette::Window, Qt::white);
    Frame1->setPalette(white);
    Frame1->setFrameShape(QFrame::Box);
    Frame1->setMaximumWidth(720);

    Label2 = new QLabel(QStringLiteral(" My Company Details"), Frame1);
    Label2->setObjectName(QStringLiteral("Label2"));
    QFont title(QStringLiteral("Times New Roman"));
    title.setPointSizeF(11.25);
    title.setBold(true);
    Label2->setFont(title);
    Label2->setAutoFillBackground(true);
    QPalette band = Label2->palette();
    band.setColor(QPalette::Window, QColor(22, 138, 194));
    band.setColor(QPalette::WindowText, Qt::white);
    Label2->setPalette(band);
    Label2->setMinimumHeight(28);

    const char* captions[12] = {"Company Name", "Address", "City", "State", "Code", "Country",
                                "Phone No.", "Mobile No.", "Fax No.", "LST No.", "CST No.",
                                "Regd. Office "};
    for (int i = 0; i < 12; ++i) {
        QWidget* box;
        if (i == 1 || i == 11) {
            auto* e = new QPlainTextEdit(Frame1);
            e->setTabChangesFocus(true);
            e->setFixedHeight(60);
            box = e;
        } else {
            box = new QLineEdit(Frame1);
        }
        box->setObjectName(QStringLiteral("Text1_%1").arg(i));
        Text1[i] = box;
    }

    auto* grid = new QGridLayout;
    // Screen order differs from the column order.
    const int screenOrder[12] = {0, 1, 9, 10, 11, 2, 3, 4, 5, 6, 7, 8};
    QWidget* previous = nullptr;
    for (int row = 0; row < 12; ++row) {
        const int i = screenOrder[row];
        auto* label = new QLabel(QLatin1String(captions[i]), Frame1);
        label->setBuddy(Text1[i]);
        grid->addWidget(label, row, 0, Qt::AlignTop);
        grid->addWidget(Text1[i], row, 1);
        if (previous)
            setTabOrder(previous, Text1[i]);
        previous = Text1[i];
    }

    Command2 = new QPushButton(QStringLiteral("DONE"), Frame1);
    Command2->setObjectName(QStringLiteral("Command2"));
    setTabOrder(previous, Command2);
    connect(Command2, &QPushButton::clicked, this, &QWidget::close);

    auto* frameLayout = new QVBoxLayout(Frame1);
    frameLayout->setContentsMargins(0, 0, 0, 12);
    frameLayout->addWidget(Label2);
    auto* inner = new QVBoxLayout;
    inner->setContentsMargins(12, 6, 12, 0);
    inner->addLayout(grid);
    inner->addWidget(Command2, 0, Qt::AlignHCenter);
    frameLayout->addLayout(inner);

    auto* outer = new QVBoxLayout(this);
    outer->addWidget(Frame1, 0, Qt::AlignHCenter | Qt::AlignTop);

    // Load.
    QString error;
    if (!db::OpenConnection(&error)) {
        ui::error(error);
        return;
    }
    try {
        const auto values = company::load();
        for (int i = 0; i < 12; ++i)
            if (!values[i].isEmpty())
                setBoxText(i, values[i]);
    } catch (const db::Error& e) {
        ui::error(QStringLiteral("The company record cannot be read:\n%1").arg(QString::fromUtf8(e.what())));
    }
}

QString Form4::boxText(int i) const
{
    if (auto* e = qobject_cast<QLineEdit*>(Text1[i]))
        return e->text();
    return static_cast<QPlainTextEdit*>(Text1[i])->toPlainText();
}

void Form4::setBoxText(int i, const QString& text)
{
    if (auto* e = qobject_cast<QLineEdit*>(Text1[i]))
        e->setText(text);
    else
        static_cast<QPlainTextEdit*>(Text1[i])->setPlainText(text);
}

void Form4::closeEvent(QCloseEvent* e)
{
    // Every closing writes the record back.
    std::array<QString, 12> boxes;
    for (int i = 0; i < 12; ++i)
        boxes[i] = boxText(i);
    try {
        company::save(boxes);
    } catch (const db::Error& err) {
        ui::error(QStringLiteral("The company record could not be saved:\n%1").arg(QString::fromUtf8(err.what())));
        e->ignore();    // the window stays open with what was typed
        return;
    }
    e->accept();
}
