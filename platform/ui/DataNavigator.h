#pragma once

#include <QFlags>
#include <QWidget>

class QToolButton;

namespace platform {

class DataLink;
class DataSource;

// Buttons that move through and change a dataset. Which buttons show is chosen;
// deleting asks first only when told to.
class DataNavigator : public QWidget {
    Q_OBJECT
public:
    enum Button {
        First = 0x1, Prior = 0x2, Next = 0x4, Last = 0x8,
        Insert = 0x10, Delete = 0x20, Edit = 0x40, Post = 0x80, Cancel = 0x100, Refresh = 0x200,
    };
    Q_DECLARE_FLAGS(Buttons, Button)

    explicit DataNavigator(QWidget *parent = nullptr, Buttons visible = Buttons(0x3ff));

    void setDataSource(DataSource *source);
    void setConfirmDelete(bool on) { m_confirmDelete = on; }
    void setDeleteQuestion(const QString &text) { m_deleteQuestion = text; }
    QToolButton *button(Button which) const;

    // What a click on the button does.
    void press(Button which);

private:
    void refreshEnabled();

    DataLink *m_link;
    bool m_confirmDelete = true;
    QString m_deleteQuestion = QStringLiteral("Delete record?");
};

} // namespace platform

Q_DECLARE_OPERATORS_FOR_FLAGS(platform::DataNavigator::Buttons)
