#pragma once
// A caption used as a link: dark blue text that acts on a click (and on its Alt key).

#include <QPushButton>

namespace printing {

class LinkLabel : public QPushButton {
    Q_OBJECT
public:
    explicit LinkLabel(QWidget* parent = nullptr);
    LinkLabel(const QString& caption, QWidget* parent);
};

} // namespace printing
