// Image buttons and the menus that hold them.
//
// A menu is a node that ignores its anchor for its position (its origin is at its position); its
// buttons sit at (0, 0) in it unless moved. A menu registers a swallowing touch listener: it takes
// a touch that begins on one of its enabled buttons (hit-tested in world space: the touch is
// converted into the button's parent space and tested against the button's bounding box, so a
// button under an ancestor scaled to 0, or one that is invisible or has an invisible ancestor,
// takes nothing), shows that button's pressed picture while the touch stays on it, and runs the
// button's action when the touch ends on it. A disabled menu takes no touches.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "pf/sprite.h"

namespace pf {

class MenuItemImage : public Node {
public:
    using Callback = std::function<void(Ref* sender)>;
    static MenuItemImage* create(const std::string& normalPicture, const std::string& pressedPicture, Callback action);
    const char* typeName() const override { return "MenuItemImage"; }
    std::string pictureName() const override;

    void setEnabled(bool e) { enabled_ = e; }
    bool isEnabled() const { return enabled_; }
    // Pictures that can change (the content size follows the normal picture).
    void setNormalImage(const std::string& picture);
    void setSelectedImage(const std::string& picture);
    void setCallback(Callback cb) { action_ = std::move(cb); }

    // Used by the menu.
    void selected();
    void unselected();
    bool isSelected() const { return selected_; }
    void activate();

private:
    bool initWith(const std::string& normal, const std::string& pressed, Callback action);
    Sprite* normal_ = nullptr;
    Sprite* pressed_ = nullptr;
    Callback action_;
    bool enabled_ = true;
    bool selected_ = false;
};

class Menu : public Node {
public:
    static Menu* create();
    static Menu* create(MenuItemImage* item);
    static Menu* createWithItems(const std::vector<MenuItemImage*>& items);
    bool init() override;
    const char* typeName() const override { return "Menu"; }
    void addItem(MenuItemImage* item);

    void setEnabled(bool e);
    bool isEnabled() const { return enabled_; }

private:
    MenuItemImage* itemAt(Vec2 worldPoint) const;
    bool enabled_ = true;
    MenuItemImage* selectedItem_ = nullptr;
};

}  // namespace pf
