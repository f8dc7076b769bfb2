#pragma once

#include <array>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "game/waves/Type_Move_Indifferent.h"
#include "engine/core/Behaviour.h"

namespace sky {
class Template;
}

// A border of pieces that falls down the screen, each piece moving in its own way; a border from
// the pool lives 5 firing periods and then goes back with its pieces.
class Each_Indifferent : public sky::Behaviour {
public:
    static constexpr size_t kMaxPieces = 100;
    static constexpr float kHandBuiltLife = 10.0f;
    static constexpr float kFall = 4.0f;
    static constexpr float kLifePeriods = 5.0f;

    sky::Template* Border = nullptr;
    float OldTimeToLive = 0.0f;
    std::vector<Type_Move_Indifferent> TypeMove;
    std::vector<Type_Move_Indifferent> MyType;
    float Speedy = 0.0f;
    bool isRecicle = true;

    void OnEnable() override;
    void Update() override;
    // Sets a pooled border falling at a speed that matches the firing period.
    void SpawBorder(float FireRate);

    using Piece = sky::UseRef<sky::GameObject>;
    const std::vector<Piece>& PiecesA() const { return a; }
    const std::vector<Piece>& PiecesB() const { return b; }

private:
    void MakePieces(const std::vector<Type_Move_Indifferent>& records, std::vector<Piece>& into, size_t firstChild);
    void GoBack();

    std::vector<Piece> a;
    std::vector<Piece> b;
    bool m_live = false;
};
