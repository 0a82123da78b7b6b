#include "net/api/game_http_net.h"

#include "engine/log/log_store.h"

// A device id of the deployment's form (33 lower-case hexadecimal characters) that names
// no real device; a real id replaces it once the player logs in.
const char* const GameHttpNet::kDefaultDeviceId = "000000000000000000000000000000000";
const char* const GameHttpNet::kDefaultServerHost = "localhost";

GameHttpNet::GameHttpNet() : m_UUID(kDefaultDeviceId), mGameUrlHead(kDefaultServerHost) {}

void GameHttpNet::SetTOKEN(std::string value) {
  engine::LogStore::Instance().AddSecret(value);
  m_TOKEN = std::move(value);
}
