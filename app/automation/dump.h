// The dump: the running scene as JSON, for scripts and outside checks.
//
//   {"scene": CLASS, "time": T, "state": {...}, "globals": {...}, "root": NODE}
//   NODE = {"name", "type", "picture", "x", "y", "anchor": [ax, ay], "scale": [sx, sy],
//           "rotation", "opacity", "visible", "z", "tag", "bbox": [x, y, w, h] (parent space),
//           "world": [x, y, w, h] (where it is drawn, design space), "children": [NODE, ...]}
//
// "state" holds the int and bool fields that the scene layer and every layer below it expose
// (the settings panel's panel_open among them); "globals" the shared globals by name.
#pragma once

#include <string>

namespace pf {
class Node;
}

std::string dumpJson();
// A node and its subtree as a NODE object (indented by `indent` levels).
std::string nodeJson(const pf::Node* node, int indent = 0);
// Writes dumpJson() to a file (through a temporary name, so the file is whole or absent).
bool writeDump(const std::string& path, std::string& error);

// JSON text pieces, shared with the tests.
std::string jsonString(const std::string& s);
std::string jsonNumber(double v);  // shortest text that reads back as the same float; NaN/inf: null
