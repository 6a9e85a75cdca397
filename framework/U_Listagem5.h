#pragma once

#include "framework/U_Relatorio_Default5.h"

namespace platform {
class DataGrid;
class Query;
struct DataGridColumn;
} // namespace platform

// The grid kinds a listing is built from, as a browse form holds them: a plain data
// grid, a table view (every column printed; texts and dates right-aligned) and a
// banded table view (only the visible columns).
struct VisaoTabela {
    platform::DataGrid &grid;
};
struct VisaoBandas {
    platform::DataGrid &grid;
};

// A listing of whatever a grid shows: one printed column per grid column, with the
// grid's titles and widths. A column that does not fit turns the page to landscape;
// one that does not fit even then is left out.
class TF_Listagem5 : public TF_Relatorio_Default5 {
public:
    TF_Listagem5();

    platform::Band &ColumnHeaderBand1();
    platform::Band &DetailBand1();

    void CriaRelatorio(platform::DataGrid &Grid);
    void CriaRelatorio(const VisaoTabela &cxGridTV);
    void CriaRelatorio(const VisaoBandas &cxGridBDTV);

    // Number of columns printed.
    int colunas() const { return m_colunas; }

private:
    enum class Origem { Grade, Visao };
    void cria(platform::DataGrid &grid, Origem origem, bool soVisiveis);
    void AdicionaColuna(const platform::DataGrid &grid, int index, Origem origem);
    void viraPaisagem();

    platform::Query *m_dataSet = nullptr;
    int m_colunas = 0;
};
