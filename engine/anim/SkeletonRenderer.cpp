/*
 * Turns a posed skeleton into tinted, textured quads and a bounding rectangle. Both public methods
 * take the SkeletonComponent of the same object and walk its attachments through
 * ForEachAttachment. Drawing resolves sprite paths through a cache private to this renderer, which
 * holds the sprites and remembers the paths that gave none.
 */
#include "engine/anim/SkeletonRenderer.h"

#include <algorithm>

#include "engine/anim/SkeletonComponent.h"
#include "engine/core/GameObject.h"
#include "engine/core/Paths.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteLibrary.h"

namespace sky {

namespace {
bool ArtExists(const std::string& path) {
    const std::string root = SpriteLibrary::ResourceRoot();
    for (const char* ext : {".svg", ".png", ""}) {
        // The empty suffix comes last and covers a path that already carries its extension.
        if (Paths::IsFile(Paths::Join(root, path + ext))) return true;
    }
    return false;
}
}  // namespace

SkeletonComponent* SkeletonRenderer::Skeleton() const { return GetComponent<SkeletonComponent>(); }

const Sprite* SkeletonRenderer::SpriteFor(const std::string& path) {
    auto it = m_sprites.find(path);
    if (it == m_sprites.end()) {
        // Checked first so that art still to come does not fill the log every frame.
        std::shared_ptr<Sprite> sprite = ArtExists(path) ? SpriteLibrary::Load(path) : nullptr;
        // A null is cached too, so the disk is probed once per path; art added after that is not
        // picked up by this renderer.
        it = m_sprites.emplace(path, std::move(sprite)).first;
    }
    return it->second.get();
}

bool SkeletonRenderer::GetWorldBounds(Rect& out) const {
    const SkeletonComponent* s = Skeleton();
    if (s == nullptr) return false;
    bool any = false;
    float minX = 0, minY = 0, maxX = 0, maxY = 0;
    s->ForEachAttachment([&](const PosedAttachment& a) {
        for (const Vec2& c : a.corners) {
            // The first corner seeds all four limits. Starting from the zeros would pull the
            // origin in: corners from x 5 to 8 would give a width of 8 instead of 3.
            if (!any) {
                minX = maxX = c.x;
                minY = maxY = c.y;
                any = true;
            }
            minX = std::min(minX, c.x);
            maxX = std::max(maxX, c.x);
            minY = std::min(minY, c.y);
            maxY = std::max(maxY, c.y);
        }
    });
    if (any) out = Rect{minX, minY, maxX - minX, maxY - minY};
    return any;
}

void SkeletonRenderer::DrawWith(Renderer& renderer, const ViewTransform& view) {
    SkeletonComponent* s = Skeleton();
    if (s == nullptr || !s->isActiveAndEnabled()) return;
    s->ForEachAttachment([&](const PosedAttachment& a) {
        // Tested before the sprite lookup, so a fully transparent attachment does not trigger a
        // load.
        if (a.color.a <= 0.0f) return;
        const Sprite* sprite = SpriteFor(a.sprite);
        const Texture* texture = sprite != nullptr ? sprite->texture().get() : renderer.WhiteTexture().get();
        const Rect uv = sprite != nullptr ? sprite->uvRect() : Rect{0.0f, 0.0f, 1.0f, 1.0f};
        const Vec2 corners[4] = {view.ToScreen(Vec3(a.corners[0])), view.ToScreen(Vec3(a.corners[1])),
                                 view.ToScreen(Vec3(a.corners[2])), view.ToScreen(Vec3(a.corners[3]))};
        renderer.DrawQuad(texture, corners, uv, a.color);
    });
}

}  // namespace sky
