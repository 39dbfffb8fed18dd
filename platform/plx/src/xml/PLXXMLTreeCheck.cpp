#include "PLXXMLTreeCheck.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <unordered_set>

#include "../strings/PLXStringCodec.h"
#include "PLXXMLComponents.h"

namespace plx_xml {

namespace {

// One object per fault, so that two walks can be compared by their answers' addresses.
constexpr char kInvalidEncoding[] = "Invalid character encoding";
constexpr char kBadComment[] = "Comment holding \"--\"";
constexpr char kDuplicateAttribute[] = "Duplicate attribute";

// The tree through pugixml's handles: each step is a call into the library, and any layout of
// its records reads right.
struct HandleAccess {
  using Node = pugi::xml_node;
  using Attribute = pugi::xml_attribute;
  static Node FirstChild(Node iNode) { return iNode.first_child(); }
  static Node NextSibling(Node iNode) { return iNode.next_sibling(); }
  static Node Parent(Node iNode) { return iNode.parent(); }
  static pugi::xml_node_type Type(Node iNode) { return iNode.type(); }
  static const char* NodeName(Node iNode) { return iNode.name(); }
  static const char* NodeValue(Node iNode) { return iNode.value(); }
  static Attribute FirstAttribute(Node iNode) { return iNode.first_attribute(); }
  static Attribute NextAttribute(Attribute iAttribute) { return iAttribute.next_attribute(); }
  static const char* AttributeName(Attribute iAttribute) { return iAttribute.name(); }
  static const char* AttributeValue(Attribute iAttribute) { return iAttribute.value(); }
};

// The tree read straight from pugixml's records, with no call per step: the walk over a large
// document costs a quarter of what the handles cost. pugixml 1.13 (built neither compact nor
// for wide characters) lays a node out as eight words: header, name, value, parent, first
// child, previous sibling (cyclic), next sibling, first attribute; an attribute as five:
// header, name, value, previous attribute (cyclic), next attribute. The low four bits of a
// node's header are its type (a document type declaration is type 8: three bits would not do,
// and the probe holds one to tell). A null name or value reads as "", as through the handles. Each
// word is copied out of the record rather than read through a type the record does not have.
// Used only once a probe tree has read the same both ways (RecordsMatchHandles).
struct RecordAccess {
  using Node = const void*;
  using Attribute = const void*;

  enum Word : std::size_t {
    kHeader = 0,
    kName = 1,
    kValue = 2,
    kParent = 3,
    kFirstChild = 4,
    kNextSibling = 6,
    kFirstAttribute = 7,
    kNextAttribute = 4,
  };
  static constexpr std::uintptr_t kTypeBits = 0xF;

  template <class T>
  static T Read(const void* iRecord, Word iWord) {
    static_assert(sizeof(T) == sizeof(void*));
    T word;
    std::memcpy(&word, static_cast<const unsigned char*>(iRecord) + iWord * sizeof(void*),
                sizeof word);
    return word;
  }
  static const char* Text(const void* iRecord, Word iWord) {
    const char* text = Read<const char*>(iRecord, iWord);
    return text ? text : "";
  }

  static Node FirstChild(Node iNode) { return Read<Node>(iNode, kFirstChild); }
  static Node NextSibling(Node iNode) { return Read<Node>(iNode, kNextSibling); }
  static Node Parent(Node iNode) { return Read<Node>(iNode, kParent); }
  static pugi::xml_node_type Type(Node iNode) {
    return static_cast<pugi::xml_node_type>(Read<std::uintptr_t>(iNode, kHeader) & kTypeBits);
  }
  static const char* NodeName(Node iNode) { return Text(iNode, kName); }
  static const char* NodeValue(Node iNode) { return Text(iNode, kValue); }
  static Attribute FirstAttribute(Node iNode) { return Read<Attribute>(iNode, kFirstAttribute); }
  static Attribute NextAttribute(Attribute iAttribute) {
    return Read<Attribute>(iAttribute, kNextAttribute);
  }
  static const char* AttributeName(Attribute iAttribute) { return Text(iAttribute, kName); }
  static const char* AttributeValue(Attribute iAttribute) { return Text(iAttribute, kValue); }
};

// The node after iNode in document order once iNode's subtree is done: its next sibling, or
// that of its nearest ancestor below iRoot; empty at the end. No recursion, so that depth
// costs no stack.
template <class Access>
typename Access::Node Following(typename Access::Node iNode, typename Access::Node iRoot) {
  for (; iNode != iRoot; iNode = Access::Parent(iNode)) {
    if (typename Access::Node next = Access::NextSibling(iNode)) return next;
  }
  return typename Access::Node();
}

// Whether two of the attributes that start with iFirst have the same name, through a hash set,
// so that an element with very many attributes costs linear time, not quadratic.
template <class Access>
[[gnu::noinline]] bool HasDuplicateName(typename Access::Attribute iFirst) {
  std::unordered_set<std::string_view> seen;
  for (typename Access::Attribute attribute = iFirst; attribute;
       attribute = Access::NextAttribute(attribute)) {
    if (!seen.insert(Access::AttributeName(attribute)).second) return true;
  }
  return false;
}

// Whether two attributes of an element, the first of which is iFirst, have the same name, which
// XML does not allow. An element with fewer than two attributes costs one or two looks; up to
// kPairwiseLimit names are compared pairwise, first by their first byte, without allocating;
// only an element with more goes through HasDuplicateName.
template <class Access>
bool HasDuplicateAttribute(typename Access::Attribute iFirst) {
  if (!iFirst) return false;
  typename Access::Attribute attribute = Access::NextAttribute(iFirst);
  if (!attribute) return false;
  constexpr int kPairwiseLimit = 32;
  const char* names[kPairwiseLimit];
  names[0] = Access::AttributeName(iFirst);
  int count = 1;
  for (; attribute && count < kPairwiseLimit; attribute = Access::NextAttribute(attribute)) {
    const char* name = Access::AttributeName(attribute);
    for (int j = 0; j < count; ++j) {
      if (names[j][0] == name[0] && std::strcmp(names[j], name) == 0) return true;
    }
    names[count++] = name;
  }
  return attribute && HasDuplicateName<Access>(iFirst);
}

// Whether the name, the value and the attributes of iNode are well-formed UTF-8.
template <class Access>
bool IsUTF8Node(typename Access::Node iNode) {
  using plx_strings::IsWellFormedUtf8;
  if (!IsWellFormedUtf8(Access::NodeName(iNode)) || !IsWellFormedUtf8(Access::NodeValue(iNode))) {
    return false;
  }
  for (typename Access::Attribute attribute = Access::FirstAttribute(iNode); attribute;
       attribute = Access::NextAttribute(attribute)) {
    if (!IsWellFormedUtf8(Access::AttributeName(attribute)) ||
        !IsWellFormedUtf8(Access::AttributeValue(attribute))) {
      return false;
    }
  }
  return true;
}

template <class Access>
const char* FindFault(typename Access::Node iRoot, bool iCheckEncoding, bool iCheckComments) {
  typename Access::Node node = Access::FirstChild(iRoot);
  while (node) {
    if (iCheckEncoding && !IsUTF8Node<Access>(node)) return kInvalidEncoding;
    // A comment that holds "--" or ends with "-" is not well-formed, and pugixml would write it
    // with a blank put in.
    if (iCheckComments && Access::Type(node) == pugi::node_comment &&
        !IsCommentText(Access::NodeValue(node))) {
      return kBadComment;
    }
    if (HasDuplicateAttribute<Access>(Access::FirstAttribute(node))) return kDuplicateAttribute;
    typename Access::Node child = Access::FirstChild(node);
    node = child ? child : Following<Access>(node, iRoot);
  }
  return nullptr;
}

bool SameText(const char* iRecord, const char* iHandle) {
  return iRecord == iHandle || (!*iRecord && !*iHandle);
}

// Whether the records of the probe tree iTree read as its handles do: every node (the
// document's included) and every attribute, with their links, types, names and values.
bool ReadsAlike(const pugi::xml_document& iTree) {
  using R = RecordAccess;
  unsigned int types = 0;
  for (pugi::xml_node node = iTree; node;) {
    const void* record = node.internal_object();
    if (R::Type(record) != node.type() || !SameText(R::NodeName(record), node.name()) ||
        !SameText(R::NodeValue(record), node.value()) ||
        R::Parent(record) != node.parent().internal_object() ||
        R::FirstChild(record) != node.first_child().internal_object() ||
        R::NextSibling(record) != node.next_sibling().internal_object()) {
      return false;
    }
    types |= 1u << node.type();
    pugi::xml_attribute attribute = node.first_attribute();
    for (const void* a = R::FirstAttribute(record);; a = R::NextAttribute(a)) {
      if (a != attribute.internal_object()) return false;
      if (!attribute) break;
      if (!SameText(R::AttributeName(a), attribute.name()) ||
          !SameText(R::AttributeValue(a), attribute.value())) {
        return false;
      }
      attribute = attribute.next_attribute();
    }
    node = node.first_child() ? node.first_child() : Following<HandleAccess>(node, iTree);
  }
  // Every type but the empty one was seen.
  return types == 0x1FEu;
}

// Whether RecordAccess reads the records of the pugixml this process runs with, told once: a
// probe tree that holds every type of node, elements with none, one and several attributes,
// and names and values the tree allocated itself (which set other bits of the header), is read
// both ways. Where it does not (another version or another build of pugixml), the check goes
// through the handles, slower but right for any layout.
bool RecordsMatchHandles() {
#if PUGIXML_VERSION == 1130 && !defined(PUGIXML_COMPACT) && !defined(PUGIXML_WCHAR_MODE)
  static const bool match = [] {
    static const char kProbe[] =
        "<?xml version='1.0'?><!DOCTYPE a><a x='1' y='2' z=''><!--c--><?p q?><![CDATA[d]]>t "
        "<b/><c w='3'>e<d/></c>\n</a><!--f-->";
    pugi::xml_document probe;
    if (!probe.load_string(kProbe, pugi::parse_full | pugi::parse_ws_pcdata)) return false;
    pugi::xml_node root = probe.child("a");
    root.child("b").set_name("renamed");
    root.child("c").append_attribute("added").set_value("value");
    root.append_child(pugi::node_pcdata).set_value("more");
    return ReadsAlike(probe);
  }();
  return match;
#else
  return false;
#endif
}

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define PLX_XML_ADDRESS_SANITIZER
#endif
#endif
#if !defined(NDEBUG) || defined(__SANITIZE_ADDRESS__) || defined(PLX_XML_ADDRESS_SANITIZER)
// Builds for tests and fuzzing walk every tree both ways and stop at once when the answers
// differ, so that every test and fuzz input also checks the reading of the records.
constexpr bool kWalkBothWays = true;
#else
constexpr bool kWalkBothWays = false;
#endif

}  // namespace

const char* TreeFault(pugi::xml_node iRoot, bool iCheckEncoding, bool iCheckComments) {
  if (!RecordsMatchHandles()) {
    return FindFault<HandleAccess>(iRoot, iCheckEncoding, iCheckComments);
  }
  const char* fault =
      FindFault<RecordAccess>(iRoot.internal_object(), iCheckEncoding, iCheckComments);
  if (kWalkBothWays && FindFault<HandleAccess>(iRoot, iCheckEncoding, iCheckComments) != fault) {
    std::fprintf(stderr, "The tree check reads pugixml's records unlike its handles\n");
    std::abort();
  }
  return fault;
}

}  // namespace plx_xml
