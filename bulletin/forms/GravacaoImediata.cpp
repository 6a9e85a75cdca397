/*
 * Applies the cached change, commits, and only then clears the cache, so an exception on the way
 * leaves the change pending for the failure handler.
 */
#include "bulletin/forms/GravacaoImediata.h"

#include "platform/db/Query.h"
#include "platform/db/Transaction.h"

namespace bulletin {

void GravaCache(platform::Query &tabela, const std::function<void()> &restaura)
{
    platform::Transaction transacao(tabela.database(), platform::Transaction::Mode::JoinOrOwn);
    if (restaura)
        transacao.onFailure(restaura);
    tabela.applyUpdates();
    transacao.commit();
    tabela.commitUpdates();
}

} // namespace bulletin
