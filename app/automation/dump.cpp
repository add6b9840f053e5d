#include "app/automation/dump.h"

#include <cmath>
#include <cstdint>
#include <vector>

#include "scenes/common/globals.h"
#include "scenes/photo/photo_view_playarea.h"
#include "scenes/spa/spa_screen_playarea.h"
#include "bridge/AdmobHelper.h"
#include "pf/backend.h"
#include "pf/pf.h"

namespace {

DumpJson box(const pf::Rect& r) {
    return DumpJson::array(
        {dumpNumber(r.origin.x), dumpNumber(r.origin.y), dumpNumber(r.size.width), dumpNumber(r.size.height)});
}

DumpJson pair(float a, float b) { return DumpJson::array({dumpNumber(a), dumpNumber(b)}); }

// The exposed fields of every layer of the tree, in tree order; a name already given keeps its
// first value.
void state(const pf::Node* n, DumpJson& out) {
    if (const auto* layer = dynamic_cast<const pf::Layer*>(n)) {
        for (const pf::Layer::Field& f : layer->exposedFields()) {
            if (out.contains(f.name)) continue;
            if (f.i)
                out[f.name] = *f.i;
            else if (f.b)
                out[f.name] = *f.b;
            else
                out[f.name] = nullptr;
        }
    }
    // A node is never null here; the analyzer reads the dynamic_cast above as a null check.
    for (const pf::Node* c : n->getChildren()) state(c, out);  // NOLINT(clang-analyzer-core.CallAndMessage)
}

// Whether the running scene has a layer of class L that has made its settings panel.
template <class L>
bool panelMade() {
    const pf::Scene* scene = pf::Director::get().getRunningScene();
    if (!scene) return false;
    for (const pf::Node* c : scene->getChildren())
        if (const auto* layer = dynamic_cast<const L*>(c)) return layer->settings_panel != nullptr;
    return false;
}

DumpJson globalsJson() {
    const GameState& s = gameState();
    DumpJson g = DumpJson::object();
    g["pass_dress_count"] = s.pass_dress_count;
    g["pass_hair_count"] = s.pass_hair_count;
    g["pass_earing_count"] = s.pass_earing_count;
    g["pass_neckles_count"] = s.pass_neckles_count;
    g["pass_braclate_count"] = s.pass_braclate_count;
    g["pass_shoes_count"] = s.pass_shoes_count;
    g["pass_lens_count"] = s.pass_lens_count;
    g["pass_eyelash_count"] = s.pass_eyelash_count;
    g["pass_eyeshadow_count"] = s.pass_eyeshadow_count;
    g["pass_lips_count"] = s.pass_lips_count;
    g["pass_blusher_count"] = s.pass_blusher_count;
    g["pass_bindi_count"] = s.pass_bindi_count;
    g["pass_nose_ring_count"] = s.pass_nose_ring_count;
    g["is_music_on"] = s.is_music_on;
    g["isiphone5"] = s.isiphone5;
    g["FullScreen_ad"] = s.FullScreen_ad;
    // The settings panels of the spa and of the photo view, under the names they always had:
    // whether the running scene has made its own.
    g["Setting_Playarea"] = panelMade<spa_screen_playarea>();
    g["Setting_Playarea1"] = panelMade<photo_view_playarea>();
    g["AdmobHelper::isAdShowing"] = AdmobHelper::isAdShowing;
    return g;
}

}  // namespace

DumpJson dumpNumber(double v) {
    if (!std::isfinite(v)) return nullptr;
    const float f = static_cast<float>(v);
    if (f == std::trunc(f) && std::fabs(f) < 1e15f) return static_cast<std::int64_t>(f);
    return f;
}

DumpJson nodeJson(const pf::Node* n) {
    if (!n) return nullptr;
    pf::Size cs = n->getContentSize();
    pf::Rect world = pf::transformRect(pf::Rect(0, 0, cs.width, cs.height), n->nodeToWorldTransform());
    DumpJson j = DumpJson::object();
    j["name"] = n->getName();
    j["type"] = n->typeName();
    j["picture"] = n->pictureName();
    j["x"] = dumpNumber(n->getPositionX());
    j["y"] = dumpNumber(n->getPositionY());
    j["anchor"] = pair(n->getAnchorPoint().x, n->getAnchorPoint().y);
    j["scale"] = pair(n->getScaleX(), n->getScaleY());
    j["rotation"] = dumpNumber(n->getRotation());
    j["opacity"] = n->getOpacity();
    j["visible"] = n->isVisible();
    j["z"] = n->getLocalZOrder();
    j["tag"] = n->getTag();
    j["bbox"] = box(n->getBoundingBox());
    j["world"] = box(world);
    DumpJson children = DumpJson::array();
    for (const pf::Node* c : n->getChildren()) children.push_back(nodeJson(c));
    j["children"] = std::move(children);
    return j;
}

std::string dumpText(const DumpJson& j) { return j.dump(2, ' ', false, nlohmann::detail::error_handler_t::replace); }

DumpJson dumpJson() {
    const pf::Director& d = pf::Director::get();
    const pf::Scene* scene = d.getRunningScene();
    const pf::Node* layer = scene && !scene->getChildren().empty() ? scene->getChildren().front() : nullptr;
    DumpJson st = DumpJson::object();
    if (scene) state(scene, st);
    DumpJson out = DumpJson::object();
    out["scene"] = layer ? layer->typeName() : "";
    // The trace's three decimals, so a dump and a trace line of one frame show the same time.
    out["time"] = dumpNumber(std::round(d.getTime() * 1000.0) / 1000.0);
    out["state"] = std::move(st);
    out["globals"] = globalsJson();
    out["root"] = nodeJson(scene);
    return out;
}

bool writeDump(const std::string& path, std::string& error) {
    std::string text = dumpText(dumpJson()) + "\n";
    pf::backend::Files* files = pf::backend::current().files;
    if (!files) {
        error = "no file system";
        return false;
    }
    return files->write(path, std::vector<uint8_t>(text.begin(), text.end()), error);
}
