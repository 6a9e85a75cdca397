#pragma once

#include <QString>

#include <functional>
#include <memory>

class QWidget;

namespace platform {
class DataGrid;
class Query;
}

// What the browse form needs of the criteria filter dialog. The dialog's unit
// implements it and registers a factory with TF_EntryGrid5::setFiltroFactory.
class FiltroCriterios {
public:
    virtual ~FiltroCriterios() = default;
    // The dialog's cached criteria rows (CONECTOR, CAMPO, OPERADOR, VALOR1, VALOR2).
    virtual platform::Query &Q_Criterio() = 0;
    // Shows the dialog modally; on confirmed criteria the server accepts, rewrites and
    // reopens MTable and sets OK.
    virtual void Filtro(platform::Query &MTable) = 0;
    virtual bool OK() const = 0;
};
// Creates the dialog owned by `owner` (the browse form).
using FiltroFactory = std::function<std::unique_ptr<FiltroCriterios>(QWidget *owner)>;

// What the browse form needs of the listing report of a grid. The report's unit
// implements it and registers a factory with TF_EntryGrid5::setListagemFactory.
class ListagemGrade {
public:
    virtual ~ListagemGrade() = default;
    virtual void CriaRelatorio(platform::DataGrid &Grid) = 0;
    virtual void setTitulo(const QString &titulo) = 0; // the title label
    virtual void Preview() = 0;                        // shows the report's preview
};
using ListagemFactory = std::function<std::unique_ptr<ListagemGrade>()>;
