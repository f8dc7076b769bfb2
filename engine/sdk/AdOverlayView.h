#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Math.h"

namespace sky {

class Renderer;
class Texture;

// The desktop stand-in of a full-screen ad: a dark screen over everything with a card naming the
// kind of ad, a countdown ring with the seconds left, and a close button top right. While an ad shows, the game and its UI get no
// input; a press on the close button closes the ad. Made by the simulated ad SDKs.
class AdOverlayView : public EngineService {
public:
    // Over the UI canvases, under the developer panel.
    static constexpr int kPassOrder = 900;
    // Runs right after the input phase has sampled this step's events.
    static constexpr int kInputOrder = 10;

    AdOverlayView();
    ~AdOverlayView() override;

    bool holdingInput() const { return m_holding; }
    // Logical screen pixels, origin bottom-left: the top-right corner of the screen.
    static Rect CloseButtonRect();

private:
    void Poll();
    void Draw(Renderer& renderer);
    void SetHolding(bool hold);
    const Texture* LabelTexture(Renderer& renderer, const std::string& text, int pixels);
    void DrawText(Renderer& renderer, const std::string& text, int pixels, Vec2 centre, Color color);

    Engine* m_engine = nullptr;
    int m_systemId = 0;
    int m_passId = 0;
    bool m_holding = false;
    std::map<std::string, std::shared_ptr<Texture>> m_labels;
};

}  // namespace sky
