#pragma once

// MDItem: the metadata of one file, read when asked from the file system (stat, extended attributes,
// the type identifiers) instead of from a search index. Attributes:
//
//   kMDItemPath, kMDItemFSName, kMDItemDisplayName        NSString
//   kMDItemContentType, kMDItemKind                        the type identifier and its description
//   kMDItemContentTypeTree                                 the type and every type it conforms to
//   kMDItemFSSize, kMDItemLogicalSize, kMDItemPhysicalSize NSNumber; a folder's sizes add up what
//                                                          it holds (when it holds at most 65536
//                                                          items; none otherwise)
//   kMDItemFSCreationDate, kMDItemContentCreationDate      NSDate (birth time, else modification)
//   kMDItemContentModificationDate, kMDItemFSContentChangeDate, kMDItemLastUsedDate
//   kMDItemFSOwnerUserID, kMDItemFSOwnerGroupID            NSNumber
//   kMDItemWhereFroms                                      from "user.xdg.origin.url" and
//                                                          "user.xdg.referrer.url"
//   kMDItemUserTags                                        from "user.xdg.tags"
//   kMDItemComment                                         from "user.xdg.comment"
//   kMDItemPixelWidth, kMDItemPixelHeight                  of an image file
//
// An attribute the item has no value for answers NULL.

#include "platform/cocoa/corefoundation/CFBase.h"

struct MDItem;
using MDItemRef = MDItem*;

inline constexpr cocoa::ConstantString kMDItemPath { "kMDItemPath" };
inline constexpr cocoa::ConstantString kMDItemFSName { "kMDItemFSName" };
inline constexpr cocoa::ConstantString kMDItemDisplayName { "kMDItemDisplayName" };
inline constexpr cocoa::ConstantString kMDItemContentType { "kMDItemContentType" };
inline constexpr cocoa::ConstantString kMDItemContentTypeTree { "kMDItemContentTypeTree" };
inline constexpr cocoa::ConstantString kMDItemKind { "kMDItemKind" };
inline constexpr cocoa::ConstantString kMDItemFSSize { "kMDItemFSSize" };
inline constexpr cocoa::ConstantString kMDItemLogicalSize { "kMDItemLogicalSize" };
inline constexpr cocoa::ConstantString kMDItemPhysicalSize { "kMDItemPhysicalSize" };
inline constexpr cocoa::ConstantString kMDItemFSCreationDate { "kMDItemFSCreationDate" };
inline constexpr cocoa::ConstantString kMDItemContentCreationDate { "kMDItemContentCreationDate" };
inline constexpr cocoa::ConstantString kMDItemContentModificationDate { "kMDItemContentModificationDate" };
inline constexpr cocoa::ConstantString kMDItemFSContentChangeDate { "kMDItemFSContentChangeDate" };
inline constexpr cocoa::ConstantString kMDItemLastUsedDate { "kMDItemLastUsedDate" };
inline constexpr cocoa::ConstantString kMDItemFSOwnerUserID { "kMDItemFSOwnerUserID" };
inline constexpr cocoa::ConstantString kMDItemFSOwnerGroupID { "kMDItemFSOwnerGroupID" };
inline constexpr cocoa::ConstantString kMDItemWhereFroms { "kMDItemWhereFroms" };
inline constexpr cocoa::ConstantString kMDItemUserTags { "kMDItemUserTags" };
inline constexpr cocoa::ConstantString kMDItemComment { "kMDItemComment" };
inline constexpr cocoa::ConstantString kMDItemPixelWidth { "kMDItemPixelWidth" };
inline constexpr cocoa::ConstantString kMDItemPixelHeight { "kMDItemPixelHeight" };

// Owned by the caller; NULL when the URL is not a file URL of something that exists.
MDItemRef MDItemCreateWithURL(CFAllocatorRef allocator, CFURLRef url);
MDItemRef MDItemCreate(CFAllocatorRef allocator, CFStringRef path);
// Owned by the caller; NULL when the item has no value for the attribute.
CFTypeRef MDItemCopyAttribute(MDItemRef item, CFStringRef name);
