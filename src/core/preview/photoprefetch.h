#pragma once

#include "base/progress.h"
#include "engine/mp3kind.h"
#include "engine/ruletable.h"
#include "photo/photofacts.h"

#include <QString>

#include <functional>
#include <vector>

namespace tallowin {

// Reads the photo facts of the files a preview goes through ahead of its rules: a block of
// files at a time, shared among threads, while the rules themselves go file after file on one
// thread. Reading a picture's EXIF is most of what a date rule costs; the rules, their counter
// and their reports stay exactly as a run that reads each file when it comes to it.
class PhotoPrefetch {
public:
    // The files' names in the preview's order, `count` of them.
    using NameOf = std::function<QString(qsizetype file)>;

    // Reads nothing unless the first `ruleCount` rules of `rules` hold a date rule. `context`
    // gives the folder and, when set, the reader to use.
    PhotoPrefetch(const RuleTable &rules, int ruleCount, const Mp3KindContext &context,
                  qsizetype count, NameOf nameOf, Progress *progress);
    ~PhotoPrefetch();
    PhotoPrefetch(const PhotoPrefetch &) = delete;
    PhotoPrefetch &operator=(const PhotoPrefetch &) = delete;

    bool active() const { return m_active; }

    // The context a rule engine reads through: the date kind gets the facts read ahead for the
    // file last given to at(), and reads any other file itself.
    Mp3KindContext context() const;

    // File `file` is the one the rules work on next; reads the block it starts, when it is not
    // read yet. Files come in order.
    void at(qsizetype file);

private:
    PhotoFacts facts(const QString &path, PhotoFactsWanted wanted) const;
    PhotoFacts readOne(const QString &name, const QString &path, PhotoFactsWanted wanted) const;

    Mp3KindContext m_context;
    qsizetype m_count = 0;
    NameOf m_nameOf;
    Progress *m_progress = nullptr;
    bool m_active = false;
    // What every file is read for: the EXIF only when a date rule may want it.
    PhotoFactsWanted m_wanted;
    // The folder, open for look-ups of the names in it.
    int m_folderFd = -1;

    // The block read: files [m_first, m_first + size), with their names and paths and whether
    // each was read (a cancel leaves the rest unread).
    qsizetype m_first = 0;
    std::vector<QString> m_names;
    std::vector<QString> m_paths;
    std::vector<PhotoFacts> m_facts;
    std::vector<char> m_read;
    qsizetype m_current = -1;
};

} // namespace tallowin
