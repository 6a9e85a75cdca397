#pragma once

#include "platform/ui/ControlEvents.h"

#include <QComboBox>

namespace platform {

class DataSource;
class FieldLink;

// Combo box bound to a text field: a drop-down list (only its items) or a box that
// also takes typed text. A choice from the list is written into the field at once;
// typed text when the box loses the focus.
class DataComboBox : public QComboBox {
    Q_OBJECT
public:
    enum class Style { DropDown, DropDownList };

    explicit DataComboBox(QWidget *parent = nullptr, Style style = Style::DropDownList);

    void setDataSource(DataSource *source);
    void setDataField(const QString &fieldName);
    QString dataField() const;
    FieldLink &link() const { return *m_link; }
    Style style() const { return m_style; }
    void setSortedItems(const QStringList &items);
    void setDataReadOnly(bool on);

    // Runs after the user changed the text (a choice or typing), through the guard.
    void setChangeHandler(NotifyHandler handler) { m_onChange = std::move(handler); }

    void updateRecord();

protected:
    void focusOutEvent(QFocusEvent *event) override;

private:
    void showValue();

    FieldLink *m_link;
    Style m_style;
    NotifyHandler m_onChange;
};

} // namespace platform
