#pragma once

namespace platform {
class Query;
class UpdateSql;
} // namespace platform

// The in-memory criteria rows (CONECTOR, CAMPO, OPERADOR, VALOR1, VALOR2) shared by the
// browse form and its filter dialog, which copy them to each other column by column.
void PreparaCriterios(platform::Query &criterios, platform::UpdateSql &atualizacao);
