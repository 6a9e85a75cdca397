#pragma once

#include "platform/db/Database.h"

#include <QString>

// Where the module finds the login it makes by itself: the environment (KOLTA_DB for the
// server, KOLTA_LOGIN_USER and KOLTA_LOGIN_PASSWORD), else the configuration file named
// by KOLTA_CONFIG (default ~/.config/kolta/boletim_abate.ini, section [conexao], keys
// servidor, usuario, senha), which is refused unless only its owner can read it; last,
// the connection's own SERVER NAME, USER NAME and PASSWORD lines. The values go straight
// to libpq and are never shown, logged or put into a message.
platform::LoginSettings ConfiguracaoLogin(const platform::Database &db);

// The configuration file's path (it need not exist).
QString ArquivoConfiguracao();

// How long, in milliseconds, the module's statements wait for a lock another session
// holds: the connection's LOCK TIMEOUT line in seconds (decimals allowed), 5 seconds
// when missing or not a positive number.
int TempoEsperaBloqueio(const platform::Database &db);
