#pragma once
// The rows a report gave, held for the result grid: field names as the header row,
// values shown as the database returned them (dates in the workstation's form).

#include "reports/report_query.h"

#include <QAbstractTableModel>

namespace reports {

class ReportModel : public QAbstractTableModel {
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;

    void setResult(ReportResult result);
    void clear();
    const ReportResult& result() const { return m_result; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation o, int role = Qt::DisplayRole) const override;

    // A value as the grid shows it.
    static QString shown(const QVariant& v);

private:
    ReportResult m_result;
};

} // namespace reports
