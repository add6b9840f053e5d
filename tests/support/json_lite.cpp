/*
 * Parses JSON text into a tree by recursive descent and writes a tree back as text. A Reader moves
 * one offset forward through the string; value() picks a branch by the next character and calls
 * itself for nested items. Any error throws with the offset, so parse returns a complete tree or
 * nothing. Objects keep their keys in reading order beside the lookup by key, and text() follows
 * that order.
 */
#include "tests/support/json_lite.h"

#include <cstdio>
#include <cstdlib>

namespace {

struct Reader {
    // A reference, so the text has to outlive the Reader.
    const std::string& t;
    std::size_t i = 0;

    [[noreturn]] void fail(const char* what) const {
        throw std::runtime_error(std::string(what) + " at offset " + std::to_string(i));
    }
    void blank() {
        while (i < t.size() && (t[i] == ' ' || t[i] == '\n' || t[i] == '\r' || t[i] == '\t')) ++i;
    }
    // Skips blanks even when the character does not match, but consumes the character only on a
    // match.
    bool eat(char c) {
        blank();
        if (i < t.size() && t[i] == c) {
            ++i;
            return true;
        }
        return false;
    }
    void expect(char c) {
        if (!eat(c)) fail("unexpected character");
    }
    // Does not look at what follows the word: in trueX it takes true, and the X fails at the
    // caller's next check.
    bool word(const char* w) {
        std::size_t n = std::char_traits<char>::length(w);
        if (t.compare(i, n, w) == 0) {
            i += n;
            return true;
        }
        return false;
    }
    std::string string() {
        expect('"');
        std::string out;
        while (true) {
            if (i >= t.size()) fail("unterminated string");
            char c = t[i++];
            if (c == '"') return out;
            // The cast matters where char is signed: UTF-8 bytes from 0x80 up would be negative
            // and be refused as control characters.
            if (static_cast<unsigned char>(c) < 0x20) fail("raw control character in a string");
            if (c != '\\') {
                out += c;
                continue;
            }
            if (i >= t.size()) fail("unterminated escape");
            char e = t[i++];
            switch (e) {
                case '"': out += '"'; break;
                case '\\': out += '\\'; break;
                case '/': out += '/'; break;
                case 'b': out += '\b'; break;
                case 'f': out += '\f'; break;
                case 'n': out += '\n'; break;
                case 'r': out += '\r'; break;
                case 't': out += '\t'; break;
                case 'u': {
                    if (i + 4 > t.size()) fail("short \\u escape");
                    unsigned v = static_cast<unsigned>(std::strtoul(t.substr(i, 4).c_str(), nullptr, 16));
                    i += 4;
                    if (v < 0x80) out += static_cast<char>(v);
                    else out += '?';
                    break;
                }
                default: fail("bad escape");
            }
        }
    }
    Json value() {
        blank();
        if (i >= t.size()) fail("end of text");
        Json j;
        char c = t[i];
        if (c == '{') {
            ++i;
            j.type = Json::Object;
            if (eat('}')) return j;
            // After a comma another member has to follow, so a trailing comma fails when string()
            // finds no quote.
            do {
                blank();
                std::string k = string();
                expect(':');
                // Refusing duplicates keeps order and fields one to one, which text() relies on
                // when it looks up each key.
                if (j.fields.count(k)) fail("duplicate key");
                j.order.push_back(k);
                j.fields[k] = value();
            } while (eat(','));
            expect('}');
        } else if (c == '[') {
            ++i;
            j.type = Json::Array;
            if (eat(']')) return j;
            // A comma before the closing bracket fails too, as value() cannot read the bracket as
            // a number.
            do j.items.push_back(value());
            while (eat(','));
            expect(']');
        } else if (c == '"') {
            j.type = Json::String;
            j.s = string();
        } else if (word("true")) {
            j.type = Json::Bool;
            j.b = true;
        } else if (word("false")) {
            j.type = Json::Bool;
        } else if (word("null")) {
            j.type = Json::Null;
        } else {
            const char* start = t.c_str() + i;
            char* end = nullptr;
            j.n = std::strtod(start, &end);
            // strtod takes more than JSON allows, such as +1, .5 and nan; this check and the next
            // turn those away.
            if (end == start || c == '+' || c == '.') fail("bad value");
            std::string lit(start, static_cast<std::size_t>(end - start));
            if (lit.find("nan") != std::string::npos || lit.find("inf") != std::string::npos) fail("not a JSON number");
            j.type = Json::Number;
            i += static_cast<std::size_t>(end - start);
        }
        return j;
    }
};

}  // namespace

Json Json::parse(const std::string& text) {
    Reader r{text};
    Json j = r.value();
    r.blank();
    // Only blanks may follow the value: "1 2" fails at offset 2.
    if (r.i != text.size()) r.fail("text after the value");
    return j;
}

namespace {
std::string quoted(const std::string& s) {
    std::string out = "\"";
    for (char c : s) {
        // Adds just the backslash; the character itself follows in the else branch below.
        if (c == '"' || c == '\\') out += '\\';
        if (static_cast<unsigned char>(c) < 0x20) {
            char esc[8];
            std::snprintf(esc, sizeof esc, "\\u%04x", static_cast<unsigned>(c));
            out += esc;
        } else {
            out += c;
        }
    }
    return out + "\"";
}
}  // namespace

std::string Json::text() const {
    switch (type) {
        case Null: return "null";
        case Bool: return b ? "true" : "false";
        case Number: {
            char buf[32];
            // Fifteen significant digits print 0.1 as 0.1 and 5.0 as 5, but a double that needs 16
            // or 17 digits does not come back exactly.
            std::snprintf(buf, sizeof buf, "%.15g", n);
            return buf;
        }
        case String: return quoted(s);
        case Array: {
            std::string out = "[";
            for (std::size_t k = 0; k < items.size(); ++k) out += (k ? ", " : "") + items[k].text();
            return out + "]";
        }
        case Object: {
            std::string out = "{";
            // Walks order, not fields, so the keys come out as they were read.
            for (std::size_t k = 0; k < order.size(); ++k)
                out += (k ? ", " : "") + quoted(order[k]) + ": " +
                       fields.at(order[k]).text();
            return out + "}";
        }
    }
    return "";
}
