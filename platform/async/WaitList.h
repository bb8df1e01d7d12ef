// The list that waiting coroutines sit in: nodes live in the coroutine frames, so joining and
// leaving allocate nothing. A walk in progress keeps a cursor that a leaving node moves on.
#pragma once

namespace zorrel::async::detail {

// Node has `Node* prev` and `Node* next`.
template <class Node>
struct WaitList {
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

}  // namespace zorrel::async::detail
