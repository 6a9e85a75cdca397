#pragma once

#include "platform/ui/ControlEvents.h"

#include <QLineEdit>

namespace platform {

class DataSource;
class FieldLink;

// One-line edit box bound to a field. Shows the field of the current record (its
// display format while it has no focus); typing puts the dataset into edit state;
// the text is written into the field when the box loses the focus, before its exit
// handler runs.
class DataEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit DataEdit(QWidget *parent = nullptr);

    void setDataSource(DataSource *source);
    DataSource *dataSource() const;
    void setDataField(const QString &fieldName);
    QString dataField() const;
    FieldLink &link() const { return *m_link; }

    void setUpperCase(bool on);
    bool upperCase() const { return m_upperCase; }
    // Read-only by choice; the box is read-only anyway while its field cannot be written.
    void setDataReadOnly(bool on);
    bool dataReadOnly() const;

    // Enter and exit handlers (run through the guard).
    void setEnterHandler(NotifyHandler handler) { m_onEnter = std::move(handler); }
    void setExitHandler(NotifyHandler handler) { m_onExit = std::move(handler); }
    // Click and double-click handlers (run through the guard).
    void setClickHandler(NotifyHandler handler) { m_onClick = std::move(handler); }
    void setDoubleClickHandler(NotifyHandler handler) { m_onDoubleClick = std::move(handler); }
    const NotifyHandler &enterHandler() const { return m_onEnter; }
    const NotifyHandler &exitHandler() const { return m_onExit; }

    // Writes pending text into the field now (what losing the focus does).
    void updateRecord();
    bool modified() const;

protected:
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    void showValue();
    void refreshReadOnly();

    FieldLink *m_link;
    bool m_upperCase = false;
    NotifyHandler m_onEnter;
    NotifyHandler m_onExit;
    NotifyHandler m_onClick;
    NotifyHandler m_onDoubleClick;
};

} // namespace platform
