#include "preview/photoprefetch.h"

#include "engine/datekind.h"
#include "shell/filenamecodec.h"
#include "shell/parallel.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>

namespace tallowin {

namespace {

// Files read ahead at a time: enough to keep every thread busy for a while, few enough that
// the facts held stay small and a cancel is seen soon.
constexpr qsizetype BlockFiles = 512;

// Reading a file's EXIF takes tens of microseconds: a thread is worth it for a few dozen files.
constexpr qsizetype FilesPerThread = 32;

// The facts `wanted` asks for, the others left out: a rule sees what its own read would give.
PhotoFacts only(const PhotoFacts &read, PhotoFactsWanted wanted) {
    PhotoFacts facts;
    if (wanted.exif) {
        facts.taken = read.taken;
        facts.camera = read.camera;
    }
    if (wanted.times) {
        facts.created = read.created;
        facts.modified = read.modified;
    }
    return facts;
}

} // namespace

PhotoPrefetch::PhotoPrefetch(const RuleTable &rules, int ruleCount, const Mp3KindContext &context,
                             qsizetype count, NameOf nameOf, Progress *progress)
    : m_context(context), m_count(count), m_nameOf(std::move(nameOf)), m_progress(progress) {
    m_wanted.exif = false;
    m_wanted.times = false;
    for (int slot = 1; slot <= ruleCount; ++slot) {
        const RuleSlot &rule = rules.slot(slot);
        if (rule[Kind] == RuleKinds::Date) {
            m_active = true;
            const auto sources = parseDateSources(rule[Param2]);
            const bool taken = !sources || std::find(sources->begin(), sources->end(),
                                                     DateSource::Taken) != sources->end();
            m_wanted.exif = m_wanted.exif || taken;
            // Each time read is worked out in local time: only when a rule may want one.
            m_wanted.times = m_wanted.times || !sources || sources->size() > (taken ? 1u : 0u);
        }
        // A camera placeholder typed into any rule may reach a date rule's name.
        for (const QString &field : rule.fields)
            if (field.contains(CameraMarker, Qt::CaseInsensitive))
                m_wanted.exif = true;
    }
    if (m_active && !m_context.readPhoto && !m_context.folder.isEmpty())
        m_folderFd =
            ::open(nameToBytes(m_context.folder).constData(), O_PATH | O_DIRECTORY | O_CLOEXEC);
}

PhotoPrefetch::~PhotoPrefetch() {
    if (m_folderFd >= 0)
        ::close(m_folderFd);
}

Mp3KindContext PhotoPrefetch::context() const {
    Mp3KindContext context = m_context;
    if (m_active)
        context.readPhoto = [this](const QString &path, PhotoFactsWanted wanted) {
            return facts(path, wanted);
        };
    return context;
}

PhotoFacts PhotoPrefetch::readOne(const QString &name, const QString &path,
                                  PhotoFactsWanted wanted) const {
    if (m_context.readPhoto)
        return m_context.readPhoto(path, wanted);
    return m_folderFd >= 0 ? readPhotoFactsIn(m_folderFd, name, path, wanted)
                           : readPhotoFacts(path, wanted);
}

PhotoFacts PhotoPrefetch::facts(const QString &path, PhotoFactsWanted wanted) const {
    const qsizetype i = m_current - m_first;
    // The file read ahead, when the rule asks for it and for no more than was read; a name
    // from the file's own (a camera placeholder in it) may ask for more.
    if (i >= 0 && i < qsizetype(m_paths.size()) && m_read[size_t(i)] &&
        m_paths[size_t(i)] == path && (!wanted.exif || m_wanted.exif) &&
        (!wanted.times || m_wanted.times))
        return only(m_facts[size_t(i)], wanted);
    return m_context.readPhoto ? m_context.readPhoto(path, wanted) : readPhotoFacts(path, wanted);
}

void PhotoPrefetch::at(qsizetype file) {
    m_current = file;
    if (!m_active || (file >= m_first && file < m_first + qsizetype(m_paths.size())))
        return;
    const qsizetype size = std::min(BlockFiles, m_count - file);
    m_first = file;
    m_names.assign(size_t(std::max<qsizetype>(size, 0)), QString());
    m_paths.assign(m_names.size(), QString());
    m_facts.assign(m_paths.size(), PhotoFacts());
    m_read.assign(m_paths.size(), 0);
    // The names are made on this thread: the callers' lists are not made for threads.
    for (qsizetype i = 0; i < size; ++i) {
        m_names[size_t(i)] = m_nameOf(file + i);
        m_paths[size_t(i)] = photoPath(m_context.folder, m_names[size_t(i)]);
    }

    ParallelOptions options;
    options.itemsPerThread = FilesPerThread;
    options.maxBlock = 16;
    ParallelRun(size, std::move(options)).run([&](const ParallelBlock &block) {
        for (qsizetype i = block.begin; i < block.end; ++i) {
            if (m_progress && m_progress->cancelled())
                return ParallelRun::Stopped; // the files left unread are read when reached
            m_facts[size_t(i)] = readOne(m_names[size_t(i)], m_paths[size_t(i)], m_wanted);
            m_read[size_t(i)] = 1;
        }
        return block.end;
    });
}

} // namespace tallowin
