#pragma once

#include <QFrame>

#include <functional>
#include <vector>

class QScrollBar;
class QVBoxLayout;

namespace platform {

class DataLink;
class DataSource;

// Repeating panel grid: a column of equal panels, each holding the same data-aware
// controls for one record. The panel of the current record is marked; entering a
// control of another panel makes its record current.
class DataPanelGrid : public QFrame {
    Q_OBJECT
public:
    // Builds the controls of one panel (called once per panel, panels numbered from 0);
    // the controls are bound to the grid's data source by the builder.
    using PanelBuilder = std::function<void(QWidget *panel, int panelIndex)>;

    explicit DataPanelGrid(QWidget *parent = nullptr);

    void setDataSource(DataSource *source);
    DataSource *dataSource() const;
    // Number of panels shown and their height; call before setPanelBuilder.
    void setPanelCount(int count) { m_panelCount = count; }
    void setPanelHeight(int height) { m_panelHeight = height; }
    void setPanelBuilder(PanelBuilder builder);

    int panelCount() const { return int(m_panels.size()); }
    QWidget *panel(int index) const { return m_panels.at(size_t(index)); }
    // The record a panel shows; -1 for a panel past the last record.
    int rowOfPanel(int index) const;
    // The panel of the current record, or null.
    QWidget *currentPanel() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void refresh();
    void showRows();
    int panelOf(QObject *object) const;

    DataLink *m_link;
    QWidget *m_panelArea;
    QVBoxLayout *m_rows;
    QScrollBar *m_scroll;
    std::vector<QFrame *> m_panels;
    int m_panelCount = 8;
    int m_panelHeight = 29;
    int m_top = 0;
};

} // namespace platform
