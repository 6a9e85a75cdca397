#pragma once

#include <QString>
#include <QWidget>

namespace platform {
class DataGrid;
}

// Footer row under a data grid with the count of its records under one column,
// written with a number mask ("Total:,0"); follows the grid's column widths and
// horizontal scrolling.
class RodapeContagem : public QWidget {
    Q_OBJECT
public:
    RodapeContagem(platform::DataGrid *grade, QString campo, QString mascara, QWidget *parent = nullptr);

    // The footer's text as shown.
    QString texto() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int colunaDoCampo() const;

    platform::DataGrid *m_grade;
    QString m_campo;
    QString m_mascara;
};
