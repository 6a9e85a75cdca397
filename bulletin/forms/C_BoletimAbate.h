#pragma once

#include "framework/C_EntryGrid5.h"

class QLabel;
class QHBoxLayout;

namespace platform {
class DataLookupComboBox;
class DataSource;
class DateEdit;
class LangComponent;
class Query;
}

// The browse form with the company and date controls of the bulletin windows; its
// "new" button becomes the generation button, whose own handler does nothing.
class TCF_BoletimAbate : public TF_EntryGrid5 {
    Q_OBJECT
public:
    explicit TCF_BoletimAbate(QWidget *parent = nullptr);

    QWidget *Panel_Filtros;                       // the controls above the grid
    QLabel *Label1;                               // "Empresa"
    platform::DataLookupComboBox *DBLookupComboBox1;
    QLabel *Label2;                               // "Data"
    platform::DateEdit *OmbrexDateTimeEdit1;
    platform::DateEdit *OmbrexDateTimeEdit2;

    platform::Query *Q_Empresa;
    platform::DataSource *DS_Empresa;
    platform::LangComponent *siLang_CF_BoletimAbate;

    void B_NovoClick() override;

protected:
    // Where a descendant adds its own controls, after the dates.
    QHBoxLayout *linhaFiltros() const { return m_linha; }

private:
    QHBoxLayout *m_linha;
};
