/*
 * Runs the developer window and every component's OnGUI as one overlay pass of the renderer.
 * RunPass brings up the ImGui context when conditions allow, opens a frame, calls OnGUI over the
 * loaded scenes, draws the panels, then turns ImGui's draw lists into renderer triangles and
 * publishes what ImGui wants to capture. The static widgets draw into that open frame, so they
 * belong inside OnGUI or a panel callback. m_context is the shared switch: while it is false the
 * widgets return without touching ImGui, though OnGUI is still called.
 */
#include "engine/debug/DebugGui.h"

#include <SDL.h>
#include <imgui.h>
#include <backends/imgui_impl_sdl.h>

#include <cfloat>
#include <mutex>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/FontCache.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/render/Texture.h"
#include "engine/sdk/SdkEventLog.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UiInputCapture.h"
#include "engine/ui/UiSystem.h"

namespace sky {

namespace {
// The log sink drops the oldest line once this many are kept, which bounds memory over a long
// session.
constexpr size_t kLogLines = 200;
constexpr size_t kSdkEventsShown = 40;
constexpr float kFontPixels = 28.0f;
// Screen height share of the frame-time label's font.
constexpr float kFrameTimeFontShare = 2.0f / 100.0f;

// Log lines may come from the HTTP worker threads.
std::mutex& LogMutex() {
    // A function-local static is built on first use, thread-safely, so a log line arriving early
    // still finds a constructed mutex.
    static std::mutex m;
    return m;
}

constexpr bool CompiledIn() { return DebugGui::kCompiledIn; }

// Depth first, an object's own components before its children's. An inactive object ends the walk
// there, so its whole subtree gets no OnGUI. Refs are gathered instead of calling at once, because
// OnGUI may change the very lists being walked.
void Collect(GameObject* go, std::vector<Ref<Component>>& out) {
    if (!go->activeInHierarchy()) return;
    for (const auto& c : go->Components()) out.emplace_back(c.get());
    for (const auto& child : go->ChildObjects()) Collect(child.get(), out);
}

// ImGui packs red in the lowest byte and alpha in the highest: 0x80FF0000 gives red 0, green 0,
// blue 255, alpha 128.
Color FromImColor(ImU32 c) {
    return Color::FromBytes(static_cast<uint8_t>(c & 0xFF), static_cast<uint8_t>((c >> 8) & 0xFF),
                            static_cast<uint8_t>((c >> 16) & 0xFF), static_cast<uint8_t>((c >> 24) & 0xFF));
}
}  // namespace

DebugGui::DebugGui() {
    // The pass and the sink below both capture this, so the destructor has to unregister them.
    m_overlayId = Renderer::Get().AddOverlayPass(Renderer::kDebugGuiPassOrder, [this](Renderer& r) { RunPass(r); });
    m_logSink = Log::AddSink([this](LogLevel, std::string_view line) {
        std::lock_guard<std::mutex> lock(LogMutex());
        m_log.emplace_back(line);
        if (m_log.size() > kLogLines) m_log.pop_front();
    });
    AddPanel("Engine", [] {
        Engine& e = Engine::Get();
        ImGui::Text("frame %lld", static_cast<long long>(e.time().frame));
        ImGui::Text("objects %zu", e.CountObjects());
        ImGui::Text("tweens %d", Tweens::ActiveCount());
        ImGui::Text("routines %zu", e.routines().Count());
        if (auto* world = e.FindService<PhysicsWorld>()) {
            ImGui::Text("bodies %zu, colliders %zu", world->BodyCount(), world->ColliderCount());
        }
        if (UiSystem* ui = UiSystem::Find()) ImGui::Text("UI elements drawn %d", ui->lastDrawnElements());
        ImGui::Text("pointer captured %s", Input::pointerCaptured() ? "yes" : "no");
    });
    AddPanel("SDK events", [] {
        auto* log = Engine::Get().FindService<SdkEventLog>();
        if (log == nullptr) return;
        const std::vector<SdkEvent>& events = log->events();
        // The comparison comes first because the sizes are unsigned and a plain subtraction would
        // wrap. With 100 events the list starts at 60, with 12 it starts at 0.
        size_t from = events.size() > kSdkEventsShown ? events.size() - kSdkEventsShown : 0;
        for (size_t i = from; i < events.size(); ++i) {
            const SdkEvent& ev = events[i];
            ImGui::Text("%lld %s %s %s", ev.frame, ev.sdk.c_str(), ev.kind.c_str(), ev.name.c_str());
        }
    });
    AddPanel("Log", [this] {
        std::lock_guard<std::mutex> lock(LogMutex());
        // Drawn unformatted, since a log line may contain percent signs that ImGui::Text would
        // read as format specifiers.
        for (const std::string& line : m_log) ImGui::TextUnformatted(line.c_str());
    });
}

DebugGui::~DebugGui() {
    DestroyContext();
    Log::RemoveSink(m_logSink);
    // The engine may already be gone at this point, and the overlay pass is removed only if its
    // renderer can still be found.
    Engine* e = Engine::Current();
    if (e == nullptr) return;
    if (Renderer* r = e->FindService<Renderer>()) r->RemoveOverlayPass(m_overlayId);
}

DebugGui& DebugGui::Get() { return Engine::Get().GetService<DebugGui>(); }

// Returns null without an engine, which lets the static drawing calls run at any time.
DebugGui* DebugGui::Find() {
    Engine* e = Engine::Current();
    return e == nullptr ? nullptr : e->FindService<DebugGui>();
}

// Allowing creates nothing by itself: the next RunPass does that through EnsureContext.
// Disallowing tears the context down at once.
void DebugGui::SetAllowed(bool allowed) {
    m_allowed = allowed;
    if (!allowed) DestroyContext();
}

// The SDL backend is bound to one window, so a different window drops the context and the next
// pass rebuilds it. Attaching the same window again keeps it.
void DebugGui::Attach(SDL_Window* window) {
    if (window != m_window) DestroyContext();
    m_window = window;
}

// Ids count up from 1 and are not handed out again after a removal, so an old id cannot remove a
// newer panel.
int DebugGui::AddPanel(std::string title, std::function<void()> draw) {
    int id = m_nextPanel++;
    m_panels.push_back({id, std::move(title), std::move(draw)});
    return id;
}

void DebugGui::RemovePanel(int id) {
    m_panels.erase(std::remove_if(m_panels.begin(), m_panels.end(), [id](const Panel& p) { return p.id == id; }),
                   m_panels.end());
}

// Called on every pass and cheap once the context exists. A false result is not remembered, so a
// window that appears later, or a later SetAllowed(true), is picked up by a following pass.
bool DebugGui::EnsureContext() {
    if (m_context) return true;
    if (!m_allowed || !CompiledIn() || Engine::Get().IsHeadless() || SDL_WasInit(SDL_INIT_VIDEO) == 0) return false;
    if (m_window == nullptr) m_window = SDL_GetWindowFromID(1);
    if (m_window == nullptr) return false;
    IMGUI_CHECKVERSION();
    ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    // Without an ini file ImGui stores no layout, so the FirstUseEver position and size in
    // DrawPanels apply again for each new context.
    io.IniFilename = nullptr;
    ImGui::StyleColorsDark();
    if (io.Fonts->AddFontFromFileTTF(FontCache::kRegularPath, kFontPixels) == nullptr) io.Fonts->AddFontDefault();
    unsigned char* pixels = nullptr;
    int w = 0;
    int h = 0;
    // Building the atlas here is required before the first ImGui::NewFrame. The pixels belong to
    // the atlas, not to this function.
    io.Fonts->GetTexDataAsRGBA32(&pixels, &w, &h);
    m_fontTexture = Texture::FromPixels(w, h, pixels, "debug-gui-font");
    // ImGui hands this raw pointer back as TextureId in each draw command, where DrawLists casts
    // it to a Texture. m_fontTexture must therefore outlive the context.
    io.Fonts->SetTexID(static_cast<ImTextureID>(m_fontTexture.get()));
    ImGui_ImplSDL2_InitForSDLRenderer(m_window);
    SDL_AddEventWatch(&DebugGui::Watch, this);
    m_watching = true;
    m_context = true;
    return true;
}

// Order matters: the event watch goes first so no event reaches a backend being shut down, the
// backend goes before the context that holds its data, and the font texture goes last because the
// atlas points at it. Calling it with no context is harmless.
void DebugGui::DestroyContext() {
    if (m_watching) SDL_DelEventWatch(&DebugGui::Watch, this);
    m_watching = false;
    if (!m_context) return;
    m_context = false;
    ImGui_ImplSDL2_Shutdown();
    ImGui::DestroyContext();
    m_fontTexture.reset();
    // Clears the capture flags, as no later pass would do so and the game would stay cut off from
    // input.
    if (Engine::Current() != nullptr) UiInputCapture::Set(UiInputCapture::Owner::DebugGui, false, false);
}

int DebugGui::Watch(void* self, SDL_Event* event) {
    if (static_cast<DebugGui*>(self)->m_context) ImGui_ImplSDL2_ProcessEvent(event);
    // SDL ignores the return value of an event watch; the event stays in the queue either way.
    return 1;
}

void DebugGui::CallOnGui() {
    std::vector<Ref<Component>> list;
    for (GameObject* root : SceneManager::Get().LoadedRoots()) Collect(root, list);
    m_lastCalls = 0;
    for (const Ref<Component>& r : list) {
        Component* c = r.get();
        // An earlier OnGUI in this same loop may have destroyed or disabled a component collected
        // before it.
        if (c == nullptr || !c->isActiveAndEnabled()) continue;
        c->OnGUI();
        ++m_lastCalls;
    }
}

void DebugGui::DrawPanels() {
    if (m_panels.empty()) return;
    ImGui::SetNextWindowPos(ImVec2(20.0f, 120.0f), ImGuiCond_FirstUseEver);
    ImGui::SetNextWindowSize(ImVec2(700.0f, 900.0f), ImGuiCond_FirstUseEver);
    if (ImGui::Begin("Developer")) {
        // Iterates a copy, so a panel callback may add or remove panels without invalidating the
        // loop.
        std::vector<Panel> panels = m_panels;
        for (const Panel& p : panels) {
            if (ImGui::CollapsingHeader(p.title.c_str(), ImGuiTreeNodeFlags_DefaultOpen) && p.draw) p.draw();
        }
    }
    // ImGui requires End after every Begin, even when Begin returned false for a collapsed window.
    ImGui::End();
}

void DebugGui::DrawLists(Renderer& renderer) {
    ImDrawData* dd = ImGui::GetDrawData();
    if (dd == nullptr) return;
    float screenH = static_cast<float>(renderer.ScreenSize().second);
    std::vector<Vertex> verts;
    std::vector<int> idx;
    for (int l = 0; l < dd->CmdListsCount; ++l) {
        const ImDrawList* list = dd->CmdLists[l];
        verts.clear();
        verts.reserve(static_cast<size_t>(list->VtxBuffer.Size));
        for (const ImDrawVert& v : list->VtxBuffer) {
            // ImGui thinks top-down; the renderer bottom-up.
            verts.push_back({{v.pos.x, screenH - v.pos.y}, FromImColor(v.col), {v.uv.x, v.uv.y}});
        }
        for (const ImDrawCmd& cmd : list->CmdBuffer) {
            if (cmd.UserCallback != nullptr || cmd.ElemCount == 0) continue;
            // ClipRect holds left, top, right, bottom from the top, while the renderer wants the
            // lower edge and a size. On a 1000 pixel screen, (10, 100, 210, 300) becomes x 10, y
            // 700, width 200, height 200.
            Rect clip{cmd.ClipRect.x, screenH - cmd.ClipRect.w, cmd.ClipRect.z - cmd.ClipRect.x, cmd.ClipRect.w - cmd.ClipRect.y};
            if (clip.width <= 0.0f || clip.height <= 0.0f) continue;
            idx.clear();
            for (unsigned i = 0; i < cmd.ElemCount; ++i) {
                // Indices are relative to the command's vertex offset, while the whole vertex list
                // is passed: index 5 with offset 100 becomes 105.
                idx.push_back(static_cast<int>(list->IdxBuffer[static_cast<int>(cmd.IdxOffset + i)] + cmd.VtxOffset));
            }
            renderer.PushClipRect(clip);
            renderer.DrawTriangles(static_cast<const Texture*>(cmd.TextureId), verts.data(), static_cast<int>(verts.size()),
                                   idx.data(), static_cast<int>(idx.size()));
            renderer.PopClipRect();
        }
    }
}

void DebugGui::RunPass(Renderer& renderer) {
    bool on = EnsureContext();
    if (on) {
        ImGui_ImplSDL2_NewFrame();
        ImGuiIO& io = ImGui::GetIO();
        auto [w, h] = renderer.ScreenSize();
        // The window shows the logical screen scaled; ImGui works in logical pixels like the game.
        io.DisplaySize = ImVec2(static_cast<float>(w), static_cast<float>(h));
        io.DisplayFramebufferScale = ImVec2(1.0f, 1.0f);
        Vec2 mouse = Input::mousePosition();
        // Input counts y from the bottom: 700 on a 1000 pixel screen becomes 300. This has to
        // follow the backend's NewFrame, which may write its own window-based position, and
        // precede ImGui::NewFrame, which consumes it.
        io.MousePos = ImVec2(mouse.x, static_cast<float>(h) - mouse.y);
        ImGui::NewFrame();
    }
    // Runs even without a context, so OnGUI logic behaves the same when nothing can be drawn.
    CallOnGui();
    if (!on) return;
    DrawPanels();
    ImGui::Render();
    DrawLists(renderer);
    ImGuiIO& io = ImGui::GetIO();
    UiInputCapture::Set(UiInputCapture::Owner::DebugGui, io.WantCaptureMouse, io.WantCaptureKeyboard);
}

void DebugGui::Label(Rect rect, const std::string& text, const GuiStyle& style) {
    DebugGui* gui = Find();
    if (gui == nullptr || !gui->m_context || text.empty()) return;
    ImFont* font = ImGui::GetFont();
    auto size = static_cast<float>(style.fontSize);
    ImVec2 ts = font->CalcTextSizeA(size, FLT_MAX, 0.0f, text.c_str());
    int a = static_cast<int>(style.alignment);
    // The alignment value is read as row times 3 plus column, each step moving by half the free
    // space. Value 4 gives column 1 and row 1, so 0.5 both ways, which is centred; 0 leaves the
    // text at the upper-left corner.
    float hx = static_cast<float>(a % 3) * 0.5f;
    float vy = static_cast<float>(a / 3) * 0.5f;
    ImVec2 pos(rect.x + (rect.width - ts.x) * hx, rect.y + (rect.height - ts.y) * vy);
    ImU32 col = IM_COL32(style.color.R8(), style.color.G8(), style.color.B8(), style.color.A8());
    // The foreground list lies over all ImGui windows and needs no Begin, so OnGUI code can place
    // labels anywhere.
    ImGui::GetForegroundDrawList()->AddText(font, size, pos, col, text.c_str());
}

namespace {
bool Drawing() {
    DebugGui* gui = DebugGui::Find();
    return gui != nullptr && gui->active();
}
}  // namespace

void DebugGui::Text(const std::string& text) {
    if (Drawing()) ImGui::TextUnformatted(text.c_str());
}

bool DebugGui::Button(const std::string& label) { return Drawing() && ImGui::Button(label.c_str()); }

bool DebugGui::Checkbox(const std::string& label, bool& value) {
    return Drawing() && ImGui::Checkbox(label.c_str(), &value);
}

bool DebugGui::InputText(const std::string& label, std::string& value) {
    if (!Drawing()) return false;
    char buffer[kInputChars + 1] = {};
    // copy adds no terminator; the zeroed extra byte supplies it. A longer value is shown cut to
    // 63 bytes, and the caller's string is replaced only when the user edits the field.
    value.copy(buffer, kInputChars);
    if (!ImGui::InputText(label.c_str(), buffer, sizeof buffer)) return false;
    value = buffer;
    return true;
}

bool DebugGui::Combo(const std::string& label, int& selected, const std::vector<std::string>& options) {
    if (!Drawing() || options.empty()) return false;
    // An invalid index is only replaced for display; the caller's value stays as it is until the
    // user picks an entry.
    int shown = selected >= 0 && selected < static_cast<int>(options.size()) ? selected : 0;
    bool changed = false;
    if (ImGui::BeginCombo(label.c_str(), options[static_cast<size_t>(shown)].c_str())) {
        for (size_t i = 0; i < options.size(); ++i) {
            bool isSelected = static_cast<int>(i) == shown;
            if (ImGui::Selectable(options[i].c_str(), isSelected)) {
                selected = static_cast<int>(i);
                changed = true;
            }
        }
        ImGui::EndCombo();
    }
    return changed;
}

void DebugGui::SameLine() {
    if (Drawing()) ImGui::SameLine();
}

std::string DebugGui::FrameTimeText(float deltaSeconds) {
    // A non-finite or negative step is shown as "0.0 ms (0 fps)", and the check below avoids
    // dividing by zero.
    if (!Mathf::IsFinite(deltaSeconds) || deltaSeconds < 0.0f) deltaSeconds = 0.0f;
    float ms = deltaSeconds * 1000.0f;
    float fps = deltaSeconds > 0.0f ? 1.0f / deltaSeconds : 0.0f;
    return Log::Format("%.1f ms (%.0f fps)", ms, fps);
}

void DebugGui::FrameTimeOverlay(float deltaSeconds) {
    auto w = static_cast<float>(Screen::width());
    auto h = static_cast<float>(Screen::height());
    GuiStyle style;
    // Truncated to whole pixels: a height of 1080 gives 21.6, so font size 21 in a strip 21.6
    // high.
    style.fontSize = static_cast<int>(h * kFrameTimeFontShare);
    style.alignment = TextAnchor::UpperLeft;
    style.color = Color::White();
    Label({0.0f, 0.0f, w, h * kFrameTimeFontShare}, FrameTimeText(deltaSeconds), style);
}

}  // namespace sky
