/*
 * Implements the table model interface over a list of column headings and leaves line storage to
 * subclasses through lineCount, appendLines, eraseLines, writeText and emptyLines. Each public
 * change is wrapped in begin/end insert or remove calls or followed by a dataChanged or
 * headerDataChanged signal, so views stay in step with the storage. Cells are read and written
 * only for the display and edit roles. TextLineModel stores each line as a string list that grows
 * on write.
 */
#include "ui/line_model.h"

#include <QFont>

#include <algorithm>

namespace ui {

int LineModel::rowCount(const QModelIndex& parent) const
{
    // Flat table: only the invisible root has rows, and a cell index as parent has none.
    return parent.isValid() ? 0 : lineCount();
}

int LineModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_headings.size());
}

QVariant LineModel::data(const QModelIndex& index, int role) const
{
    // checkIndex rejects out-of-range indexes and any with a valid parent, so text() only sees a
    // row and column in range.
    if (!index.isValid() || !checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    if (role == Qt::DisplayRole || role == Qt::EditRole)
        return text(index.row(), index.column());
    return {};
}

bool LineModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid() || !checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid)
        || (role != Qt::DisplayRole && role != Qt::EditRole))
        return false;
    writeText(index.row(), index.column(), value.toString());
    emit dataChanged(index, index, {Qt::DisplayRole, Qt::EditRole});
    return true;
}

QVariant LineModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Vertical)
        return QAbstractTableModel::headerData(section, orientation, role);
    if (section < 0 || section >= m_headings.size())
        return {};
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole: return m_headings.at(section);
    case Qt::FontRole: {
        QFont bold;
        bold.setBold(true);
        return bold;
    }
    case Qt::TextAlignmentRole: return QVariant::fromValue(Qt::Alignment(Qt::AlignLeft | Qt::AlignVCenter));
    default: return {};
    }
}

bool LineModel::setHeaderData(int section, Qt::Orientation orientation, const QVariant& value, int role)
{
    if (orientation != Qt::Horizontal || section < 0 || section >= m_headings.size()
        || (role != Qt::DisplayRole && role != Qt::EditRole))
        return false;
    m_headings[section] = value.toString();
    emit headerDataChanged(orientation, section, section);
    return true;
}

Qt::ItemFlags LineModel::flags(const QModelIndex& index) const
{
    if (!index.isValid() || !checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return Qt::NoItemFlags;
    // Editable so that the grid's delegate may open the window's editor over a cell; the
    // grid itself starts no editing.
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable | Qt::ItemNeverHasChildren;
}

bool LineModel::removeRows(int row, int count, const QModelIndex& parent)
{
    // Rejects an empty or overlong span: row 3 and count 2 with 4 lines gives 3+2>4, so nothing is
    // removed.
    if (parent.isValid() || row < 0 || count <= 0 || row + count > lineCount())
        return false;
    // The last row is inclusive: row 2 and count 3 removes rows 2 to 4.
    beginRemoveRows(parent, row, row + count - 1);
    eraseLines(row, count);
    endRemoveRows();
    return true;
}

void LineModel::setLineCount(int n)
{
    // A negative count acts as zero.
    n = std::max(n, 0);
    const int old = lineCount();
    if (n > old) {
        beginInsertRows({}, old, n - 1);
        appendLines(n - old);
        endInsertRows();
    } else if (n < old) {
        // Shrinking from 5 to 2 removes 3 lines from row 2, so views get the same signals as any
        // removal.
        removeRows(n, old - n);
    }
}

void LineModel::setColumnCount(int n)
{
    n = std::max(n, 0);
    const int old = int(m_headings.size());
    if (n > old) {
        beginInsertColumns({}, old, n - 1);
        // New headings are empty strings.
        m_headings.resize(n);
        endInsertColumns();
    } else if (n < old) {
        beginRemoveColumns({}, n, old - 1);
        m_headings.resize(n);
        endRemoveColumns();
    }
}

void LineModel::clearTexts()
{
    for (QString& h : m_headings)
        h.clear();
    emptyLines();
    // Both guards skip a signal whose range would end at -1.
    if (!m_headings.isEmpty())
        emit headerDataChanged(Qt::Horizontal, 0, int(m_headings.size()) - 1);
    if (lineCount() > 0)
        linesChanged(0, lineCount() - 1);
    emit emptied();
}

void LineModel::linesChanged(int first, int last)
{
    // With no columns there is no right-edge index to signal.
    if (m_headings.isEmpty() || first > last)
        return;
    emit dataChanged(index(first, 0), index(last, int(m_headings.size()) - 1), {Qt::DisplayRole, Qt::EditRole});
}

// TextLineModel

QString TextLineModel::text(int row, int col) const
{
    // value() gives an empty string past the line's end, so a short line reads blank in its
    // missing columns.
    return m_lines.at(row).value(col);
}

void TextLineModel::appendLines(int count)
{
    m_lines.resize(m_lines.size() + count);
}

void TextLineModel::writeText(int row, int col, const QString& text)
{
    QStringList& line = m_lines[row];
    // Pads the line so col exists: writing column 3 to an empty line makes four cells, three of
    // them empty.
    if (line.size() <= col)
        line.resize(col + 1);
    line[col] = text;
}

void TextLineModel::emptyLines()
{
    // Each line stays but loses its cells, so lineCount is unchanged.
    for (QStringList& line : m_lines)
        line.clear();
}

} // namespace ui
