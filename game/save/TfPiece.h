#pragma once

namespace Game::Save {

// The transformer-piece kinds won in the endless mode, one per fighter; piece k is granted as the
// item TransformCard1 + k.
enum class TfPiece { tf1 = 0, tf2 = 1, tf3 = 2, tf4 = 3, tf5 = 4, tf6 = 5, tf7 = 6 };

inline constexpr int kTfPieceCount = 7;

}  // namespace Game::Save
