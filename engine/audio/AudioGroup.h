#pragma once

namespace sky {

// The mixer's output groups; each has one exposed volume parameter.
enum class AudioGroup { Music, Effects };

}  // namespace sky
