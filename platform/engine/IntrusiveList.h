// A doubly linked list whose nodes live in their owners (coroutine frames, callback records), so
// joining and leaving allocate nothing. A walk in progress may keep a cursor, which a leaving node
// moves on to the node after it.
#pragma once

namespace zorrel {

// Node has `Node* prev` and `Node* next`.
template <class Node>
struct IntrusiveList {
  Node* head = nullptr;
  Node* tail = nullptr;
  Node* cursor = nullptr;

  void PushBack(Node& node) {
    node.prev = tail;
    node.next = nullptr;
    if (tail != nullptr) {
      tail->next = &node;
    } else {
      head = &node;
    }
    tail = &node;
  }
  void Unlink(Node& node) {
    if (cursor == &node) {
      cursor = node.next;
    }
    if (node.prev != nullptr) {
      node.prev->next = node.next;
    } else {
      head = node.next;
    }
    if (node.next != nullptr) {
      node.next->prev = node.prev;
    } else {
      tail = node.prev;
    }
    node.prev = node.next = nullptr;
  }
};

}  // namespace zorrel
