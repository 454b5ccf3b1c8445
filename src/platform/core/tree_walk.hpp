#pragma once
// Walks over an object and its descendants without recursion: a tree's depth comes from content
// and scripts (a scene, a chain of copies, parenting), and may be far deeper than the call stack
// allows. Objects are visited depth first, each parent before its children, children in order;
// a parent's children are read by index as they are reached, so a visit may change the tree (a
// hook that adds or moves objects) exactly as a recursive walk by index would see it.
#include <cstddef>
#include <vector>

namespace platform {

// Calls `visit(object)` for `root` and each descendant; when it returns false the walk does not
// go below that object. Allocates only for a root that has children.
template <class Node, class Visit>
void walk_tree(Node& root, Visit&& visit) {
    if (!visit(root) || root.children().empty()) return;
    struct Frame {
        Node* node;
        std::size_t next;
    };
    std::vector<Frame> stack{{&root, 0}};
    while (!stack.empty()) {
        Frame& top = stack.back();
        if (top.next >= top.node->children().size()) {
            stack.pop_back();
            continue;
        }
        Node* child = top.node->children()[top.next++];
        if (visit(*child)) stack.push_back({child, 0});
    }
}

}  // namespace platform
