#pragma once

#include "platform/ui/ControlEvents.h"

#include <QPlainTextEdit>

namespace platform {

class DataSource;
class FieldLink;

// Multi-line text box bound to a (memo or text) field; Enter starts a new line. Typing
// puts the dataset into edit state; the text reaches the field when the box loses
// the focus.
class DataMemo : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit DataMemo(QWidget *parent = nullptr);

    void setDataSource(DataSource *source);
    void setDataField(const QString &fieldName);
    QString dataField() const;
    FieldLink &link() const { return *m_link; }
    void setDataReadOnly(bool on);

    void setExitHandler(NotifyHandler handler) { m_onExit = std::move(handler); }

    void updateRecord();
    bool modified() const;

protected:
    void focusOutEvent(QFocusEvent *event) override;

private:
    void showValue();

    FieldLink *m_link;
    bool m_showing = false;
    NotifyHandler m_onExit;
};

} // namespace platform
