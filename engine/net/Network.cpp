/*
 * Forwards reachability queries and overrides to Http, keeping no state of its own.
 */
#include "engine/net/Network.h"

#include "engine/net/Http.h"

namespace sky {

bool Network::Reachable() { return Http::Get().Reachable(); }
void Network::SetReachable(std::optional<bool> value) { Http::Get().ForceReachable(value); }

}  // namespace sky
