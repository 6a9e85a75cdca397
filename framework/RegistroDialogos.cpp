/*
 * Plugs the filter dialog and the printed listing into TF_EntryGrid5 through two factories. Small
 * adapters wrap each one and forward the calls, so the entry grid can work with them through the
 * FiltroCriterios and ListagemGrade interfaces alone.
 */
#include "framework/RegistroDialogos.h"

#include "framework/C_EntryGrid5.h"
#include "framework/C_FiltroGlobal2.h"
#include "framework/U_Listagem5.h"

#include <QPointer>

namespace {

class FiltroGlobal : public FiltroCriterios {
public:
    explicit FiltroGlobal(QWidget *owner) : m_dialogo(new TF_FiltroGlobal2(owner)) {}
    // QPointer turns null once the owner has deleted the dialog, and deleting null does nothing,
    // so it is not freed twice.
    ~FiltroGlobal() override { delete m_dialogo.data(); }

    platform::Query &Q_Criterio() override { return *m_dialogo->Q_Criterio; }
    void Filtro(platform::Query &MTable) override { m_dialogo->Filtro(MTable); }
    bool OK() const override { return m_dialogo->OK; }

private:
    QPointer<TF_FiltroGlobal2> m_dialogo; // the owner may go first
};

class Listagem : public ListagemGrade {
public:
    void CriaRelatorio(platform::DataGrid &Grid) override { m_relatorio.CriaRelatorio(Grid); }
    void setTitulo(const QString &titulo) override { m_relatorio.QRLabel1().caption = titulo; }
    void Preview() override { m_relatorio.Preview(); }

private:
    TF_Listagem5 m_relatorio;
};

} // namespace

void RegistraDialogosEntryGrid()
{
    TF_EntryGrid5::setFiltroFactory([](QWidget *owner) { return std::make_unique<FiltroGlobal>(owner); });
    TF_EntryGrid5::setListagemFactory([] { return std::make_unique<Listagem>(); });
}
