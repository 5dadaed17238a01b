#pragma once
// Filling a combo box's list from the database: the list replaced, nothing chosen and the
// text empty (an editable combo's text is the clerk's to type).

#include <QComboBox>
#include <QStringList>

namespace ui {

inline void fillChoices(QComboBox* box, const QStringList& entries)
{
    box->clear();
    box->addItems(entries);
    box->setCurrentIndex(-1);
    box->setEditText(QString());
}

} // namespace ui
