#pragma once
// The lines behind a document's item grid. LineModel keeps the headings (one a column,
// shown as the view's horizontal header) and leaves the lines to its kinds:
// TextLineModel holds plain text cells; TypedLineModel<Line> holds a family's own line
// values, each column showing the field its ColumnRole names, with the line's hidden
// fields (lot row id, source line, ...) kept beside them in the same value.

#include "ui/column_role.h"

#include <QAbstractTableModel>
#include <QList>
#include <QStringList>

#include <utility>

namespace ui {

class LineModel : public QAbstractTableModel {
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    bool setHeaderData(int section, Qt::Orientation orientation, const QVariant& value,
                       int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool removeRows(int row, int count, const QModelIndex& parent = {}) override;

    // A larger count adds empty lines (columns) at the end; a smaller one drops them.
    void setLineCount(int n);
    void setColumnCount(int n);
    // Empties every heading and makes every line an empty one; the counts stay.
    void clearTexts();

    // A cell's text as shown (row counts the lines from 0).
    virtual QString text(int row, int col) const = 0;

signals:
    // Every line was emptied (clearTexts).
    void emptied();

protected:
    virtual int lineCount() const = 0;
    // Adds `count` empty lines at the end.
    virtual void appendLines(int count) = 0;
    virtual void eraseLines(int row, int count) = 0;
    // Writes a cell's text into its line.
    virtual void writeText(int row, int col, const QString& text) = 0;
    virtual void emptyLines() = 0;
    // Tells the views that whole lines changed.
    void linesChanged(int first, int last);

private:
    QStringList m_headings; // one a column
};

// Text cells: a line is its list of texts, one a column (a grid before its window gives
// it typed lines).
class TextLineModel : public LineModel {
    Q_OBJECT
public:
    using LineModel::LineModel;
    QString text(int row, int col) const override;

protected:
    int lineCount() const override { return int(m_lines.size()); }
    void appendLines(int count) override;
    void eraseLines(int row, int count) override { m_lines.remove(row, count); }
    void writeText(int row, int col, const QString& text) override;
    void emptyLines() override;

private:
    QList<QStringList> m_lines;
};

// A family's lines. Line is a value with `QString value(ColumnRole) const` and
// `void set(ColumnRole, const QString&)` (as a rule through ui::fieldText and
// ui::setFieldText over its Line::field table); each column shows the field of its role. A
// column without a role shows nothing and keeps nothing.
template <class Line> class TypedLineModel : public LineModel {
public:
    explicit TypedLineModel(QObject* parent = nullptr)
        : LineModel(parent)
    {
    }

    // What each column holds; the column count follows.
    void setColumns(const QList<ColumnRole>& roles)
    {
        m_roles = roles;
        setColumnCount(int(roles.size()));
        if (!m_lines.isEmpty() && !roles.isEmpty())
            linesChanged(0, int(m_lines.size()) - 1);
    }
    const QList<ColumnRole>& columns() const { return m_roles; }
    int columnOf(ColumnRole role) const { return int(m_roles.indexOf(role)); }

    const Line& line(int row) const { return m_lines.at(row); }
    const QList<Line>& allLines() const { return m_lines; }
    // Replaces one line, hidden fields included.
    void setLine(int row, Line line)
    {
        m_lines[row] = std::move(line);
        linesChanged(row, row);
    }
    // Changes one line in place: edit(Line&).
    template <class Edit> void change(int row, Edit edit)
    {
        edit(m_lines[row]);
        linesChanged(row, row);
    }

    QString text(int row, int col) const override
    {
        return col < m_roles.size() ? m_lines.at(row).value(m_roles.at(col)) : QString();
    }

protected:
    int lineCount() const override { return int(m_lines.size()); }
    void appendLines(int count) override { m_lines.resize(m_lines.size() + count); }
    void eraseLines(int row, int count) override { m_lines.remove(row, count); }
    void writeText(int row, int col, const QString& text) override
    {
        if (col < m_roles.size())
            m_lines[row].set(m_roles.at(col), text);
    }
    void emptyLines() override
    {
        for (Line& l : m_lines)
            l = Line{};
    }

private:
    QList<Line> m_lines;
    QList<ColumnRole> m_roles;
};

} // namespace ui
