/*
 * Keeps the one company record in table aboutus, taken as its first row by rowid, in twelve boxes
 * matched to columns by position. load reads the row with SELECT *, so the table's columns must
 * stand in the order of kColumns. save inserts a row when none exists and otherwise updates only
 * the columns whose boxes hold text. Form4 fills the boxes on opening and saves them on every
 * close, refusing to close when the save throws.
 */
#include "app/company_window.h"
#include "ui_company_window.h"

#include "data/database.h"
#include "data/sql.h"
#include "data/transaction.h"
#include "ui/messages.h"
#include "ui/refusal.h"

#include <QCloseEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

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

namespace {
// The column of each box, in the order of the boxes.
const std::array<QString, 12> kColumns{QStringLiteral("company_name"), QStringLiteral("company_address"),
                                       QStringLiteral("city"),         QStringLiteral("state"),
                                       QStringLiteral("code"),         QStringLiteral("country"),
                                       QStringLiteral("phone"),        QStringLiteral("mobile"),
                                       QStringLiteral("fax"),          QStringLiteral("lst"),
                                       QStringLiteral("cst"),          QStringLiteral("reg")};
} // namespace

void save(const std::array<QString, 12>& boxes)
{
    db::Transaction t;
    const QVariant rowid = db::scalar(QStringLiteral("SELECT rowid FROM aboutus ORDER BY rowid LIMIT 1"));
    // No row yet: all twelve columns are inserted, a blank box as Null.
    if (rowid.isNull()) {
        db::Values values;
        for (int i = 0; i < 12; ++i)
            values.emplace_back(kColumns[i], boxes[i].trimmed().isEmpty() ? QVariant() : QVariant(boxes[i]));
        db::insert(QStringLiteral("aboutus"), values);
    } else {
        QStringList sets;
        QVariantList binds;
        for (int i = 0; i < 12; ++i) {
            // Blank boxes are skipped, so a cleared box never erases a stored value.
            if (boxes[i].trimmed().isEmpty())
                continue;
            sets << QStringLiteral("\"%1\" = ?").arg(kColumns[i]);
            binds << boxes[i];
        }
        if (!sets.isEmpty()) {
            // The rowid binds last, matching the final placeholder in the WHERE clause. Example:
            // only boxes 0 and 6 filled gives SET "company_name" = ?, "phone" = ? with binds name,
            // phone, rowid.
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
    , ui(std::make_unique<Ui::Form4>())
{
    ui->setupUi(this);
    // The order here must match kColumns: box i is read and written as column i.
    m_boxes = {ui->Text1_0, ui->Text1_1, ui->Text1_2, ui->Text1_3, ui->Text1_4,  ui->Text1_5,
               ui->Text1_6, ui->Text1_7, ui->Text1_8, ui->Text1_9, ui->Text1_10, ui->Text1_11};
    connect(ui->Command2, &QPushButton::clicked, this, &QWidget::close);

    // Load.
    QString error;
    if (!db::OpenConnection(&error)) {
        ui::error(error);
        return;
    }
    ui::guarded(
        [&] {
            const auto values = company::load();
            for (int i = 0; i < 12; ++i)
                if (!values[i].isEmpty())
                    setBoxText(i, values[i]);
        },
        QStringLiteral("The company record cannot be read:"));
}

Form4::~Form4() = default;

QString Form4::boxText(int i) const
{
    if (auto* e = qobject_cast<QLineEdit*>(m_boxes[i]))
        return e->text();
    // Any box that is not a QLineEdit is read as a QPlainTextEdit; these are the multi-line
    // Address and Regd. Office boxes.
    return static_cast<QPlainTextEdit*>(m_boxes[i])->toPlainText();
}

void Form4::setBoxText(int i, const QString& text)
{
    if (auto* e = qobject_cast<QLineEdit*>(m_boxes[i]))
        e->setText(text);
    else
        static_cast<QPlainTextEdit*>(m_boxes[i])->setPlainText(text);
}

void Form4::closeEvent(QCloseEvent* e)
{
    // Every closing writes the record back. A failed write keeps the window open with
    // what was typed; when the main window is closing, it goes all the same.
    std::array<QString, 12> boxes;
    for (int i = 0; i < 12; ++i)
        boxes[i] = boxText(i);
    if (!ui::guarded([&] { company::save(boxes); }, QStringLiteral("The company record could not be saved:"))) {
        e->ignore(); // the window stays open with what was typed
        return;
    }
    e->accept();
}
