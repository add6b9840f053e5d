// A small strict JSON reader for checking what the game writes (the dump). Throws
// std::runtime_error with the offset on malformed text.
#pragma once

#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

struct Json {
    enum Type { Null, Bool, Number, String, Array, Object };
    Type type = Null;
    bool b = false;
    double n = 0;
    std::string s;
    std::vector<Json> items;
    std::map<std::string, Json> fields;
    std::vector<std::string> order;  // field names as written

    bool has(const std::string& k) const { return type == Object && fields.count(k) != 0; }
    const Json& operator[](const std::string& k) const {
        auto it = fields.find(k);
        if (type != Object || it == fields.end()) throw std::runtime_error("no field " + k);
        return it->second;
    }
    const Json& operator[](std::size_t i) const {
        if (type != Array || i >= items.size()) throw std::runtime_error("no item " + std::to_string(i));
        return items[i];
    }

    static Json parse(const std::string& text);
    // The value written back as one line in the dump's own layout ("[0, 0]", "true", "\"a\"",
    // {"k": 1}), for checks and failure messages.
    std::string text() const;
};
