// The dump: the running scene as JSON, for scripts and outside checks.
//
//   {"scene": CLASS, "time": T, "state": {...}, "globals": {...}, "root": NODE}
//   NODE = {"name", "type", "picture", "x", "y", "anchor": [ax, ay], "scale": [sx, sy],
//           "rotation", "opacity", "visible", "z", "tag", "bbox": [x, y, w, h] (parent space),
//           "world": [x, y, w, h] (where it is drawn, design space), "children": [NODE, ...]}
//
// "state" holds the int and bool fields that the scene layer and every layer below it expose
// (the settings panel's panel_open among them); "globals" the shared globals by name.
// Numbers are written as the shortest text that reads back as the same float; whole values as
// integers; NaN and infinities as null.
#pragma once

#include <string>

#include <nlohmann/json.hpp>

namespace pf {
class Node;
}

// Keys keep the order they were written in; numbers are the engine's floats.
using DumpJson =
    nlohmann::basic_json<nlohmann::ordered_map, std::vector, std::string, bool, std::int64_t, std::uint64_t, float>;

DumpJson dumpJson();
// A node and its subtree as a NODE object (null for no node).
DumpJson nodeJson(const pf::Node* node);
// A number as the dump writes it: whole values as integers, others as floats, NaN/inf as null.
DumpJson dumpNumber(double v);
// The JSON as text, two spaces an indent level; bytes that are not UTF-8 become U+FFFD.
std::string dumpText(const DumpJson& j);
// Writes dumpJson() to a file (through a temporary name, so the file is whole or absent).
bool writeDump(const std::string& path, std::string& error);
