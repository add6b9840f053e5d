#include "app/automation/dump.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <set>

#include "app/globals.h"
#include "bridge/AdmobHelper.h"
#include "pf/backend.h"
#include "pf/pf.h"

namespace {

void pad(std::string& out, int indent) { out.append(static_cast<std::size_t>(indent) * 2, ' '); }

std::string jsonBool(bool b) { return b ? "true" : "false"; }

std::string box(const pf::Rect& r) {
    return "[" + jsonNumber(r.origin.x) + ", " + jsonNumber(r.origin.y) + ", " + jsonNumber(r.size.width) + ", " +
           jsonNumber(r.size.height) + "]";
}

std::string pair(float a, float b) { return "[" + jsonNumber(a) + ", " + jsonNumber(b) + "]"; }

void node(std::string& out, const pf::Node* n, int indent) {
    pf::Size cs = n->getContentSize();
    pf::Rect world = pf::transformRect(pf::Rect(0, 0, cs.width, cs.height), n->nodeToWorldTransform());
    out += "{\"name\": " + jsonString(n->getName());
    out += ", \"type\": " + jsonString(n->typeName());
    out += ", \"picture\": " + jsonString(n->pictureName());
    out += ", \"x\": " + jsonNumber(n->getPositionX());
    out += ", \"y\": " + jsonNumber(n->getPositionY());
    out += ", \"anchor\": " + pair(n->getAnchorPoint().x, n->getAnchorPoint().y);
    out += ", \"scale\": " + pair(n->getScaleX(), n->getScaleY());
    out += ", \"rotation\": " + jsonNumber(n->getRotation());
    out += ", \"opacity\": " + std::to_string(n->getOpacity());
    out += ", \"visible\": " + jsonBool(n->isVisible());
    out += ", \"z\": " + std::to_string(n->getLocalZOrder());
    out += ", \"tag\": " + std::to_string(n->getTag());
    out += ", \"bbox\": " + box(n->getBoundingBox());
    out += ", \"world\": " + box(world);
    out += ", \"children\": [";
    const auto& children = n->getChildren();
    for (std::size_t i = 0; i < children.size(); ++i) {
        out += i ? ",\n" : "\n";
        pad(out, indent + 1);
        node(out, children[i], indent + 1);
    }
    if (!children.empty()) {
        out += "\n";
        pad(out, indent);
    }
    out += "]}";
}

// The exposed fields of every layer of the tree, in tree order; a name already given keeps its
// first value.
void state(const pf::Node* n, std::string& out, std::set<std::string>& seen) {
    if (const auto* layer = dynamic_cast<const pf::Layer*>(n)) {
        for (const pf::Layer::Field& f : layer->exposedFields()) {
            if (!seen.insert(f.name).second) continue;
            out += out.empty() ? "" : ", ";
            out += jsonString(f.name) + ": ";
            if (f.i)
                out += std::to_string(*f.i);
            else if (f.b)
                out += jsonBool(*f.b);
            else
                out += "null";
        }
    }
    for (const pf::Node* c : n->getChildren()) state(c, out, seen);
}

std::string globalsJson() {
    std::string g;
    auto field = [&](const char* name, const std::string& value) {
        g += g.empty() ? "" : ", ";
        g += jsonString(name) + ": " + value;
    };
    field("pass_dress_count", std::to_string(pass_dress_count));
    field("pass_hair_count", std::to_string(pass_hair_count));
    field("pass_earing_count", std::to_string(pass_earing_count));
    field("pass_neckles_count", std::to_string(pass_neckles_count));
    field("pass_braclate_count", std::to_string(pass_braclate_count));
    field("pass_shoes_count", std::to_string(pass_shoes_count));
    field("is_music_on", jsonBool(is_music_on));
    field("isiphone5", jsonBool(isiphone5));
    field("FullScreen_ad", std::to_string(FullScreen_ad));
    // The panel pointers may outlive their scene, so only whether they are set is told.
    field("Setting_Playarea", jsonBool(::Setting_Playarea != nullptr));
    field("Setting_Playarea1", jsonBool(::Setting_Playarea1 != nullptr));
    field("AdmobHelper::isAdShowing", jsonBool(AdmobHelper::isAdShowing));
    return "{" + g + "}";
}

}  // namespace

std::string jsonString(const std::string& s) {
    std::string out = "\"";
    for (unsigned char c : s) {
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            case '\b': out += "\\b"; break;
            case '\f': out += "\\f"; break;
            default:
                if (c < 0x20 || c == 0x7f) {
                    char buf[8];
                    std::snprintf(buf, sizeof buf, "\\u%04x", c);
                    out += buf;
                } else {
                    out += static_cast<char>(c);
                }
        }
    }
    return out + "\"";
}

std::string jsonNumber(double v) {
    if (!std::isfinite(v)) return "null";
    if (v == 0) return "0";
    float f = static_cast<float>(v);
    char buf[40];
    for (int digits = 1; digits <= 9; ++digits) {
        std::snprintf(buf, sizeof buf, "%.*g", digits, static_cast<double>(f));
        if (std::strtof(buf, nullptr) == f) break;
    }
    return buf;
}

std::string nodeJson(const pf::Node* n, int indent) {
    std::string out;
    if (n)
        node(out, n, indent);
    else
        out = "null";
    return out;
}

std::string dumpJson() {
    const pf::Director& d = pf::Director::get();
    const pf::Scene* scene = d.getRunningScene();
    const pf::Node* layer = scene && !scene->getChildren().empty() ? scene->getChildren().front() : nullptr;
    std::string st;
    std::set<std::string> seen;
    if (scene) state(scene, st, seen);
    std::string out = "{\"scene\": " + jsonString(layer ? layer->typeName() : "") + ",\n";
    char time[32];
    std::snprintf(time, sizeof time, "%.3f", d.getTime());  // as the trace writes it
    out += std::string(" \"time\": ") + time + ",\n";
    out += " \"state\": {" + st + "},\n";
    out += " \"globals\": " + globalsJson() + ",\n";
    out += " \"root\": " + nodeJson(scene, 1) + "}\n";
    return out;
}

bool writeDump(const std::string& path, std::string& error) {
    std::string text = dumpJson();
    pf::backend::Files* files = pf::backend::current().files;
    if (!files) {
        error = "no file system";
        return false;
    }
    return files->write(path, std::vector<uint8_t>(text.begin(), text.end()), error);
}
