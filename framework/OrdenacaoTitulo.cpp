/*
 * Sorts a statement by one field and applies that to the query behind a grid. OrdenaGradePorColuna
 * finds the field name of the column, has OrdenaPorCampo rewrite the lines, reopens the query and
 * then moves the sort mark.
 */
#include "framework/OrdenacaoTitulo.h"

#include "framework/ClausulasSql.h"
#include "framework/CriterioSql.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/ui/DataGrid.h"

#include <QApplication>
#include <QScopeGuard>

using framework::marcadorOrderBy;
using framework::marcadorWhere;
using framework::ultimaLinhaCom;

// Sorting by nome with DESC ends the list with the marker line and ORDER BY "nome" DESC. `direcao`
// is appended unquoted, so it must come from the code and not from typed text.
QStringList OrdenaPorCampo(const QStringList &linhas, const QString &campo, const QString &direcao)
{
    QStringList out = linhas;
    const bool temWhere = ultimaLinhaCom(out, marcadorWhere()) >= 0;
    const qsizetype ordem = ultimaLinhaCom(out, marcadorOrderBy(), 1);
    if (ordem >= 0)
        out.resize(ordem);
    if (!temWhere)
        out << marcadorWhere();
    QString clausula = QStringLiteral("ORDER BY ") + framework::quoteIdentifier(campo);
    if (!direcao.isEmpty())
        clausula += QLatin1Char(' ') + direcao;
    out << marcadorOrderBy() << clausula;
    return out;
}

void OrdenaGradePorColuna(platform::DataGrid &grade, int coluna, const QString &direcao)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Restores the cursor on the early returns too, and when opening the query throws.
    const auto restaura = qScopeGuard([] { QApplication::restoreOverrideCursor(); });
    platform::Query *q = grade.dataSet();
    if (!q || coluna < 0 || coluna >= grade.columnCountShown())
        return;
    const platform::Field *f = grade.columnField(coluna);
    // Without a field object the name set on the column itself is used.
    const QString campo = f ? f->fieldName() : grade.columnShown(coluna).fieldName;
    if (campo.isEmpty())
        return;
    q->sql().setLines(OrdenaPorCampo(q->sql().lines(), campo, direcao));
    q->open();
    // Comes after open(), so an exception there leaves the old mark in place. A direction other
    // than DESC is shown as ascending.
    grade.setSortMark(coluna, direcao == QLatin1String("DESC") ? Qt::DescendingOrder
                                                                : Qt::AscendingOrder);
}
