/*
 * Makes a push button look and act like a text link: flat, with a pointing-hand cursor and no
 * keyboard focus, in a fixed font, with no border, background or padding, and with greyed text
 * when disabled.
 */
#include "printing/link_label.h"

namespace printing {

LinkLabel::LinkLabel(QWidget* parent)
    : LinkLabel(QString(), parent)
{
}

LinkLabel::LinkLabel(const QString& caption, QWidget* parent)
    : QPushButton(caption, parent)
{
    setFlat(true);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::NoFocus);
    QFont f(QStringLiteral("Liberation Sans"));
    f.setPointSizeF(11.25);
    setFont(f);
    setStyleSheet(QStringLiteral("QPushButton { color: #000080; border: none; background: transparent; "
                                 "text-align: left; padding: 0; }"
                                 "QPushButton:disabled { color: #808080; }"));
}

} // namespace printing
