/*
 * Presents a ReportResult as a flat table for Qt views, with one row per result row and one column
 * per field. Only the display role is served, and cells become text on demand through shown().
 * Replacing the result resets the whole model.
 */
#include "reports/report_model.h"

#include "data/values.h"

namespace reports {

void ReportModel::setResult(ReportResult result)
{
    // The reset brackets the swap so attached views drop their old indexes before the data
    // changes.
    beginResetModel();
    m_result = std::move(result);
    endResetModel();
}

void ReportModel::clear()
{
    setResult({});
}

int ReportModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_result.rowCount());
}

int ReportModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_result.fields.size());
}

QString ReportModel::shown(const QVariant& v)
{
    if (v.isNull())
        return {};
    // Doubles use up to 15 significant digits, so 2.5 shows as "2.5". Dates go through
    // val::showDate.
    switch (v.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float: return QString::number(v.toDouble(), 'g', 15);
    case QMetaType::QDate: return val::showDate(v.toDate());
    default: return v.toString();
    }
}

QVariant ReportModel::data(const QModelIndex& index, int role) const
{
    if (role != Qt::DisplayRole || !index.isValid() || index.row() >= rowCount())
        return {};
    // Cells are made when they are shown: the result holds the values compactly.
    return shown(m_result.value(std::size_t(index.row()), index.column()));
}

QVariant ReportModel::headerData(int section, Qt::Orientation o, int role) const
{
    if (role != Qt::DisplayRole)
        return {};
    if (o == Qt::Horizontal)
        return m_result.fields.value(section);
    // Row headers count from 1.
    return section + 1;
}

} // namespace reports
