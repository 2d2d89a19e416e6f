// Ask Tindo: the chat with the advisor, its saved chats and attachments. The voice pieces are in
// voice.js, the advisor settings window and the Settings card in advisor_settings.js.
(function () {
  'use strict';

  // The voice pieces of voice.js, loaded before this script.
  const { voice, stopSpeaking, speakMessage, wireVoice } = Tindo.advisor;

  // The icons of the starter questions, which come from the overview (Tindo.overview.STARTERS).
  const STARTER_ICONS = ['◔', '▦', '↗', '✓'];

  const ASK_SVG = ' fill="none" stroke="currentColor" stroke-width="2" stroke-linecap="round" stroke-linejoin="round"';
  const ASK_ICONS = {
    speaker: '<path d="M4 9.5h3.5L12 5.5v13l-4.5-4H4z"/><path d="M15.5 9a4 4 0 0 1 0 6"/><path d="M18 6.5a7.5 7.5 0 0 1 0 11"/>',
    stop: '<rect x="6" y="6" width="12" height="12" rx="2.5" fill="currentColor" stroke="none"/>',
    copy: '<rect x="8.5" y="8.5" width="11" height="11" rx="2.5"/><path d="M15.5 8.5V6.5a2 2 0 0 0-2-2h-7a2 2 0 0 0-2 2v7a2 2 0 0 0 2 2h2"/>',
    clip: '<path d="m20 11.5-7.8 7.8a5 5 0 0 1-7.1-7.1l8.2-8.2a3.3 3.3 0 0 1 4.7 4.7l-8.2 8.2a1.7 1.7 0 0 1-2.4-2.4l7.5-7.5"/>',
    mic: '<rect x="9" y="3" width="6" height="11" rx="3"/><path d="M5.5 11a6.5 6.5 0 0 0 13 0M12 17.5V21M9 21h6"/>',
    send: '<path d="M12 19V5M6 11l6-6 6 6" stroke-width="2.4"/>',
    history: '<path d="M3.5 12a8.5 8.5 0 1 0 2.6-6.1"/><path d="M3.5 3.5V8H8"/><path d="M12 7.5V12l3 2"/>',
    plus: '<path d="M4 20h16"/><path d="M14.5 4.5l3 3L9 16H6v-3z"/>',
    file: '<path d="M6 3h8l5 5v12a1 1 0 0 1-1 1H6a1 1 0 0 1-1-1V4a1 1 0 0 1 1-1z"/><path d="M14 3v5h5"/>',
    retry: '<path d="M20 12a8 8 0 1 1-2.3-5.7"/><path d="M20 4v5h-5"/>',
  };

  function askIcon(name) {
    return html`<svg class="i" viewBox="0 0 24 24" aria-hidden="true"${raw(ASK_SVG)}>${raw(ASK_ICONS[name] || '')}</svg>`;
  }

  const ASK_PHOTO_QUESTION = 'What does this show? Is anything here important for my money?';
  const ASK_FILE_QUESTION = 'What does this file tell me about my money?';

  // What the last drawing of the screen read: the advisor settings, the hosted service state,
  // whether the Luganda voice is on, and the saved chats offered under the welcome.
  const askView = { settings: null, service: { available: false, on: false, used: 0, limit: 0 }, voice: false, recent: [] };

  function askSpeakOn() {
    try {
      return window.localStorage.getItem('ask_speak') === '1';
    } catch (e) {
      return false;
    }
  }

  let askSpeakHeld = null; // the read-aloud choice when storage refuses it

  function askSpeaking() {
    return askSpeakHeld === null ? askSpeakOn() : askSpeakHeld;
  }

  function onThisComputer(url) {
    return /localhost|127\.0\.0\.1/.test(String(url || ''));
  }

  // Nothing set up: no hosted service on, no key, and the starting address, Ollama on this
  // computer, which answers only once the owner has installed it and it runs.
  function advisorNotSetUp(settings, service) {
    return !(service && service.on) && !settings.has_api_key &&
      /^http:\/\/(127\.0\.0\.1|localhost):11434\/v1\/?$/.test(String(settings.base_url || ''));
  }

  // What to do when nothing answers: the choices the advisor settings hold.
  const ASK_SET_UP_TEXT = 'Open the advisor settings and choose Ollama on this computer, or Google Gemini with a free key.';

  /* Answers as safe markup */

  // Lists, paragraphs and **bold**; everything else of the answer shows as written, escaped by
  // `html` like any other value.
  function chatHtml(text) {
    const lines = String(text === undefined || text === null ? '' : text).split(/\r\n|\r|\n/).map((l) => l.trim());
    const blocks = [];
    let list = null;
    const close = () => {
      if (list) blocks.push(list.kind === 'ul' ? html`<ul>${list.items}</ul>` : html`<ol>${list.items}</ol>`);
      list = null;
    };
    // The split keeps what stood between each pair of ** at the odd places.
    const inline = (s) => s.split(/\*\*(.+?)\*\*/).map((piece, i) => (i % 2 ? html`<b>${piece}</b>` : piece));
    for (const line of lines) {
      const bullet = /^[-*•]\s+(.*)$/.exec(line);
      const number = bullet ? null : /^\d+[.)]\s+(.*)$/.exec(line);
      if (bullet || number) {
        const kind = bullet ? 'ul' : 'ol';
        if (!list || list.kind !== kind) {
          close();
          list = { kind, items: [] };
        }
        list.items.push(html`<li>${inline((bullet || number)[1])}</li>`);
      } else {
        close();
        if (line) blocks.push(html`<p>${inline(line.replace(/^#+\s*/, ''))}</p>`);
      }
    }
    close();
    return html`${blocks}`;
  }

  /* Attachments */

  function fileSize(n) {
    if (n > 1000000) return (n / 1000000).toFixed(1) + ' MB';
    return Math.max(1, Math.round(n / 1000)) + ' KB';
  }

  function readFileAs(file, how) {
    return new Promise((resolve, reject) => {
      const reader = new FileReader();
      reader.onload = () => resolve(String(reader.result));
      reader.onerror = () => reject('Tindo could not open that file.');
      if (how === 'url') reader.readAsDataURL(file);
      else reader.readAsText(file);
    });
  }

  async function readAttachment(file) {
    const name = file.name || 'file';
    const type = String(file.type || '');
    if (type.startsWith('image/')) {
      const data = await shrinkPhoto(file);
      return { name, kind: 'image', data, preview: data };
    }
    if (type === 'application/pdf' || /\.pdf$/i.test(name)) {
      if (file.size > 2900000) throw 'That PDF is too big. Attach one under 3 MB.';
      const url = await readFileAs(file, 'url');
      const semi = url.indexOf(';');
      return { name, kind: 'pdf', data: 'data:application/pdf' + (semi >= 0 ? url.slice(semi) : url.slice(url.indexOf(','))) };
    }
    if (type.startsWith('text/') || /\.(csv|txt|tsv|json)$/i.test(name)) {
      if (file.size > 2000000) throw 'That file is too big. Attach one under 2 MB.';
      return { name, kind: 'text', data: await readFileAs(file, 'text') };
    }
    throw 'Tindo can attach photos, PDFs and text files such as CSV.';
  }

  const FILE_KINDS = { image: 'Photo', pdf: 'PDF', text: 'Text file' };

  /* Saved chats */

  // "YYYY-MM-DD HH:MM:SS" of a saved chat as a short time: today's shows its time only.
  function chatWhen(when) {
    const r = /^(\d{4})-(\d{2})-(\d{2})[ T](\d{2}):(\d{2})(?::(\d{2}))?/.exec(String(when || ''));
    if (!r) return '';
    const d = new Date(Number(r[1]), Number(r[2]) - 1, Number(r[3]), Number(r[4]), Number(r[5]), Number(r[6] || 0));
    if (isNaN(d.getTime())) return '';
    const today = todayText();
    if (r[1] + '-' + r[2] + '-' + r[3] === today) {
      return 'Today ' + d.toLocaleTimeString(undefined, { hour: 'numeric', minute: '2-digit' });
    }
    const opts = { weekday: 'short', day: 'numeric', month: 'short' };
    if (r[1] !== today.slice(0, 4)) opts.year = 'numeric';
    return ownWeekdayDate(d, !!opts.year) || d.toLocaleDateString(undefined, opts);
  }

  // chatWhen as markup, its "Today" a text of its own for the language layer.
  function chatWhenHtml(when) {
    const text = chatWhen(when);
    return text.startsWith('Today ') ? html`<span>Today</span> ${text.slice(6)}` : html`${text}`;
  }

  async function openChat(id) {
    if (state.chatBusy) return;
    const chat = await run(() => api('chat_open', { id }));
    stopSpeaking(); // the answer being read is no longer on screen
    state.chat = (chat.messages || []).map((m) => ({ role: m.role, content: m.content }));
    state.chatId = chat.id;
    if (modalOpen()) closeModal();
    if (stillOn('ask')) await redrawAsk();
    else await goShow('ask');
  }

  async function openPastChats() {
    const list = await run(() => api('chat_list'));
    const rows = (list || []).map((c) => html`<div class="chat-row${c.id === state.chatId ? ' on' : ''}">${[
      html`<button type="button" class="chat-pick" data-chat="${c.id}"><b data-no-translate>${c.title}</b>`,
      html`<span class="small muted">${chatWhenHtml(c.updated_at)} · ${counted(Number(c.messages), '{n} message', '{n} messages')}</span></button>`,
      html`<button type="button" class="icon-btn chat-del" data-del="${c.id}" title="Delete this chat" aria-label="Delete this chat">🗑</button>`,
    ]}</div>`);
    const body = rows.length ? html`<div class="chat-list">${rows}</div>` : html`<p class="muted">No chats yet. Ask a question and it is kept here.</p>`;
    openModal(html`<h3>Past chats</h3><p class="muted small">${sentence('Your chats with Ask Tindo are kept on this {device} only. Open one to read it or ask more.',
      { device: html`<span>${deviceWord()}</span>` })}</p>${body}<div class="modal-actions">${
      rows.length ? html`<button type="button" class="btn danger" id="chatAllOff">Delete all chats</button>` : html`<span></span>`}${
      html`<div class="right"><button type="button" class="btn" id="chatPastClose">Close</button></div></div>`}`, (card) => {
      $$('[data-chat]', card).forEach((b) => { b.onclick = () => openChat(Number(b.dataset.chat)).catch(() => {}); });
      $$('[data-del]', card).forEach((b) => {
        b.onclick = async () => {
          const id = Number(b.dataset.del);
          try {
            await run(() => api('chat_delete', { id }), 'Chat deleted');
          } catch (e) {
            return;
          }
          if (id === state.chatId) {
            state.chat = [];
            state.chatId = null;
          }
          if (stillOn('ask')) await redrawAsk();
          await openPastChats().catch(() => {});
        };
      });
      $('#chatPastClose', card).onclick = () => closeModal();
      const all = $('#chatAllOff', card);
      if (all) {
        all.onclick = async () => {
          const yes = await confirmBox('Delete every saved chat with Ask Tindo? Your money records are not touched.', 'Delete all');
          if (!yes) {
            await openPastChats().catch(() => {});
            return;
          }
          try {
            await run(() => api('chat_delete', { id: null }), 'All chats deleted');
          } catch (e) {
            return;
          }
          state.chat = [];
          state.chatId = null;
          if (stillOn('ask')) await redrawAsk();
        };
      }
    });
  }

  /* Asking */

  async function askSend(text, spoken) {
    let question = String(text === undefined || text === null ? '' : text).trim();
    const file = state.askFile;
    if (!question && file) question = file.kind === 'image' ? ASK_PHOTO_QUESTION : ASK_FILE_QUESTION;
    if (!question || state.chatBusy) return;
    stopSpeaking();
    const chat = state.chat;
    chat.push({ role: 'user', content: question, file: file ? { name: file.name, kind: file.kind, preview: file.preview || null } : null });
    state.askFile = null;
    state.chatBusy = true;
    const retry = { text: question, file: file || null, spoken: !!spoken };
    try {
      const id = await api('chat_add', { chatId: state.chatId, role: 'user', content: file ? question + '\n📎 ' + file.name : question });
      if (state.chat === chat) state.chatId = id;
    } catch (e) {
      // The question is asked all the same; it is just not kept.
    }
    if (stillOn('ask')) await redrawAsk();
    const messages = chat.filter((m) => !m.error).map((m) => ({ role: m.role, content: m.content }));
    let answer;
    try {
      answer = await api('ask_advisor', { messages, attachment: file ? { name: file.name, kind: file.kind, data: file.data } : null });
    } catch (e) {
      chat.push({ role: 'assistant', content: String(e), error: true, retry });
      state.chatBusy = false;
      if (stillOn('ask')) await redrawAsk();
      return;
    }
    chat.push({ role: 'assistant', content: String(answer) });
    if (state.chat === chat && state.chatId !== null && state.chatId !== undefined) {
      try {
        state.chatId = await api('chat_add', { chatId: state.chatId, role: 'assistant', content: String(answer) });
      } catch (e) {
        // The answer shows; it is just not kept.
      }
    }
    state.chatBusy = false;
    if (!stillOn('ask')) return;
    await redrawAsk();
    if (state.chat === chat && (spoken || askSpeaking()) && askView.service.available) speakMessage(chat.length - 1);
  }

  function askRetry() {
    const chat = state.chat;
    const last = chat[chat.length - 1];
    if (!last || !last.error || state.chatBusy) return;
    const retry = last.retry || { text: '', file: null, spoken: false };
    chat.pop();
    const before = chat[chat.length - 1];
    if (before && before.role === 'user') chat.pop();
    if (retry.file) state.askFile = retry.file;
    return askSend(retry.text, retry.spoken);
  }

  function askNewChat() {
    stopSpeaking();
    state.chat = [];
    state.chatId = null;
    state.askFile = null;
    return redrawAsk();
  }

  /* The screen */

  function askBubble(m, i, service) {
    if (m.role === 'user') {
      const f = m.file;
      const chip = f ? html`<div class="ask-att">${f.preview ? html`<img src="${f.preview}" alt="">` : html`<span class="ask-att-ic">${askIcon('file')}</span>`}${
        html`<span class="ask-att-name" data-no-translate>${f.name}</span></div>`}` : '';
      const lines = String(m.content).split(/\r\n|\r|\n/).map((line, k) => (k ? html`<br>${line}` : line));
      return html`<div class="ask-msg me">${chip}<div class="ask-bubble" data-no-translate>${lines}</div></div>`;
    }
    const mark = html`<span class="ask-av sm" aria-hidden="true">✦</span>`;
    if (m.error) {
      const act = service.available
        ? html`<button type="button" class="ask-chip" data-ask-retry>${askIcon('retry')}<span>Try again</span></button>`
        : html`<button type="button" class="ask-chip" data-ask-settings><span>Open advisor settings</span></button>`;
      const todo = advisorNotSetUp(askView.settings || {}, service) && html`<p>${ASK_SET_UP_TEXT}</p>`;
      return html`<div class="ask-msg bot">${mark}<div class="ask-body"><div class="ask-bubble err"><b>That did not work.</b>${
        html`<p data-no-translate>${m.content}</p>`}${todo}${act}</div></div></div>`;
    }
    const tools = [
      service.available && html`<button type="button" class="ask-tool${voice.msg === i ? ' playing' : ''}" data-speak="${i}">${[
        html`<span class="ask-speak-on">${askIcon('speaker')}<span>Listen</span></span>`,
        html`<span class="ask-speak-off">${askIcon('stop')}<span>Stop</span><span class="ask-eq"><i></i><i></i><i></i><i></i></span></span>`,
      ]}</button>`,
      askView.voice && html`<button type="button" class="ask-tool" data-listen="${i}">${askIcon('speaker')}<span>Luganda</span></button>`,
      html`<button type="button" class="ask-tool" data-copy="${i}">${askIcon('copy')}<span>Copy</span></button>`,
    ];
    return html`<div class="ask-msg bot">${mark}<div class="ask-body"><div class="ask-bubble" data-no-translate>${chatHtml(m.content)}</div>${
      html`<div class="ask-tools">${tools}</div>`}</div></div>`;
  }

  // What is set up and what is not, when nothing is: said before the first question.
  function askSetUpNote(service) {
    return html`<div class="callout warn ask-setup"><b>No service is set up to answer yet.</b> ${[
      service.available && html`<span>Velmora's Ask Tindo service is off.</span> `,
      html`<span>Tindo asks Ollama on this computer, which answers only once it is installed and running.</span> `,
      html`<span>${ASK_SET_UP_TEXT}</span>`,
      html`<div><button type="button" class="ask-chip" data-ask-settings><span>Open advisor settings</span></button></div>`,
    ]}</div>`;
  }

  function askWelcome(recent, settings, service) {
    const owner = String((state.boot && state.boot.business && state.boot.business.owner) || '').trim().split(/\s+/)[0] || '';
    const hello = owner ? sentence('Hello {name}.', { name: html`<span data-no-translate>${owner}</span>` }) : html`<span>Hello.</span>`;
    const starters = Tindo.overview.STARTERS.slice(0, 4).map((q, i) => html`<button type="button" class="ask-starter" data-starter="${i}">${
      html`<span class="ask-starter-ic" aria-hidden="true">${STARTER_ICONS[i]}</span><span>${q}</span></button>`}`);
    const recentRow = (c) => html`<button type="button" class="ask-recent-row" data-recent="${c.id}">${
      html`<span class="ask-recent-title" data-no-translate>${c.title}</span><span class="small muted">${chatWhenHtml(c.updated_at)}</span></button>`}`;
    const past = recent.length
      ? html`<div class="ask-recent"><div class="ask-label">Carry on a past chat</div>${recent.slice(0, 3).map(recentRow)}</div>` : '';
    return html`<div class="ask-empty"><div class="ask-av xl" aria-hidden="true">✦</div><h2>${hello} <span>What would you like to know?</span></h2>${[
      // Attach and the microphone are there only with the hosted service.
      service.available ? html`<p>Ask about your money, attach a receipt or statement, or tap the microphone and speak.</p>`
        : html`<p>Ask about your money in your own words.</p>`,
      advisorNotSetUp(settings, service) && askSetUpNote(service),
      html`<div class="ask-starters">${starters}</div>`, past,
    ]}</div>`;
  }

  function askDock(settings, service, busy) {
    const f = state.askFile;
    let card = '';
    if (f) {
      const bytes = f.kind === 'text' ? f.data.length : 0.75 * f.data.length;
      card = html`<div class="ask-file">${f.preview ? html`<img src="${f.preview}" alt="">` : html`<span class="ask-att-ic">${askIcon('file')}</span>`}${[
        html`<div class="ask-file-name"><b data-no-translate>${f.name}</b><span><span>${FILE_KINDS[f.kind]}</span> · ${fileSize(bytes)}</span></div>`,
        html`<button type="button" class="ask-icon sm" id="askFileOff" title="Remove file" aria-label="Remove file">×</button>`,
      ]}</div>`;
    }
    const rec = !!state.rec;
    const hint = rec ? 'Listening… tap ■ to stop' : voice.hearing ? 'Writing down what you said…' : 'Ask about your money…';
    const off = (yes) => yes && html` disabled`;
    const micLabel = rec ? 'Stop' : 'Speak your question';
    const bar = html`<form id="chatForm" class="ask-bar${rec ? ' recording' : ''}" autocomplete="off">${[
      service.available && html`<button type="button" class="ask-btn" id="askAttach" title="Attach a photo or file" aria-label="Attach a photo or file"${
        off(busy)}>${askIcon('clip')}</button>`,
      html`<textarea id="chatInput" rows="1" placeholder="${hint}"${off(busy || rec || voice.hearing)}></textarea>`,
      service.available && html`<button type="button" class="ask-btn mic${rec ? ' on' : ''}" id="chatMic" title="${micLabel}" aria-label="${micLabel}"${
        off(busy || voice.hearing)}><span class="ring"></span>${askIcon(rec ? 'stop' : 'mic')}</button>`,
      html`<button type="submit" class="ask-send" title="Send" aria-label="Send"${off(busy)}>${askIcon('send')}</button>`,
    ]}</form>`;
    // With nothing set up the footnote says what the note above says, never that a model is in use.
    const foot = service.on
      ? html`<span>Answered by Velmora's Ask Tindo service. Your question, any file you attach and a short summary of your numbers are sent to answer it; only a count is kept.</span>`
      : advisorNotSetUp(settings, service) ? html`<span>No service is set up to answer yet.</span>`
      : html`${sentence('Using {model}.', { model: html`<b data-no-translate>${settings.model}</b>` })} <span>${onThisComputer(settings.base_url)
        ? 'This runs on your computer, so nothing leaves it.' : 'Your question and a short summary of your numbers are sent to this service.'}</span>`;
    return html`<div class="ask-dock">${card}${bar}<p class="ask-foot">${foot} <span>Your list of transactions is never sent.</span></p></div>`;
  }

  const AUTO_READ = 'Read every answer aloud';

  function askHtml(settings, service, recent) {
    const busy = !!state.chatBusy;
    const line = service.on && Number(service.limit)
      ? sentence('{used} of {limit} used this month', { used: service.used, limit: service.limit })
      : html`<span>Your money helper · English, Luganda or Swahili</span>`;
    const speak = askSpeaking();
    const tools = [
      service.available && html`<button type="button" class="ask-icon${speak ? ' on' : ''}" id="askAuto" title="${AUTO_READ}" aria-label="${AUTO_READ}" ${
        html`aria-pressed="${String(speak)}">${askIcon('speaker')}</button>`}`,
      html`<button type="button" class="ask-icon" id="chatPast" title="Past chats" aria-label="Past chats">${askIcon('history')}</button>`,
      html`<button type="button" class="ask-icon" id="chatClear" title="New chat" aria-label="New chat"${!state.chat.length && html` disabled`}>${askIcon('plus')}</button>`,
      !service.available && html`<button type="button" class="btn small" id="chatSettings">Settings</button>`,
    ];
    const head = html`<div class="ask-head"><div class="ask-av" aria-hidden="true">✦</div><div class="ask-title"><h1>Ask Tindo</h1><p>${line}</p></div>${
      html`<div class="ask-head-tools">${tools}</div></div>`}`;
    const log = state.chat.length ? state.chat.map((m, i) => askBubble(m, i, service)) : askWelcome(recent, settings, service);
    const typing = busy && html`<div class="ask-msg bot"><span class="ask-av sm" aria-hidden="true">✦</span><div class="ask-bubble typing"><i></i><i></i><i></i></div></div>`;
    return html`<div class="ask">${head}<div class="ask-log" id="chatLog">${log}${typing}</div>${askDock(settings, service, busy)}${
      html`<input type="file" id="askFileInput" class="hidden" accept="image/*,application/pdf,.pdf,.csv,.txt,text/csv,text/plain"></div>`}`;
  }

  function askDraftOut() {
    const box = $('#chatInput');
    if (box && stillOn('ask')) state.askDraft = box.value;
  }

  function wireAsk(settings, service) {
    const page = $('#page');
    const box = $('#chatInput', page);
    const grow = () => {
      box.style.height = 'auto';
      box.style.height = Math.min(140, box.scrollHeight) + 'px';
    };
    box.oninput = grow;
    box.onkeydown = (e) => {
      if (e.key === 'Enter' && !e.shiftKey && !ANDROID && !e.isComposing) {
        e.preventDefault();
        askSend(box.value, false);
      }
    };
    $('#chatForm', page).onsubmit = (e) => {
      e.preventDefault();
      askSend(box.value, false);
    };
    $$('[data-starter]', page).forEach((b) => { b.onclick = () => askSend(Tindo.overview.STARTERS[Number(b.dataset.starter)], false); });
    $$('[data-recent]', page).forEach((b) => { b.onclick = () => openChat(Number(b.dataset.recent)).catch(() => {}); });
    $('#chatPast', page).onclick = () => openPastChats().catch(() => {});
    $('#chatClear', page).onclick = () => askNewChat();
    const openSettings = () => Tindo.advisor.openAdvisorSettings(settings, service);
    const set = $('#chatSettings', page);
    if (set) set.onclick = openSettings;
    // Every error bubble has its buttons: each is wired, not just the first on the page.
    $$('[data-ask-settings]', page).forEach((b) => { b.onclick = openSettings; });
    $$('[data-ask-retry]', page).forEach((b) => { b.onclick = () => askRetry(); });
    const auto = $('#askAuto', page);
    if (auto) {
      auto.onclick = () => {
        const next = !askSpeaking();
        try {
          window.localStorage.setItem('ask_speak', next ? '1' : '0');
          askSpeakHeld = null;
        } catch (e) {
          askSpeakHeld = next;
        }
        auto.classList.toggle('on', next);
        auto.setAttribute('aria-pressed', String(next));
        toast(next ? 'Tindo will read every answer aloud' : 'Answers will not be read aloud');
      };
    }
    const attach = $('#askAttach', page);
    const input = $('#askFileInput', page);
    if (attach) attach.onclick = () => input.click();
    input.onchange = async () => {
      const file = input.files && input.files[0];
      input.value = '';
      if (!file) return;
      askDraftOut();
      try {
        state.askFile = await readAttachment(file);
      } catch (e) {
        toast(String(e), true);
        return;
      }
      if (stillOn('ask')) {
        await redrawAsk();
        const again = $('#chatInput');
        if (again) again.focus();
      }
    };
    const off = $('#askFileOff', page);
    if (off) {
      off.onclick = () => {
        askDraftOut();
        state.askFile = null;
        redrawAsk();
      };
    }
    $$('[data-copy]', page).forEach((b) => {
      b.onclick = async () => {
        const m = state.chat[Number(b.dataset.copy)];
        try {
          await copyText(m ? m.content : '');
          toast('Copied');
        } catch (e) {
          toast('Could not copy on this device', true);
        }
      };
    });
    wireVoice(page);

    const log = $('#chatLog', page);
    if (state.chat.length || state.chatBusy) log.scrollTop = log.scrollHeight;
    if (state.askDraft) {
      box.value = state.askDraft;
      state.askDraft = '';
      grow();
    }
    if (!state.chatBusy && !state.rec && !voice.hearing && !phoneWidth() && !modalOpen()) box.focus({ preventScroll: true });
  }

  // Reads the four results, then draws the whole screen; a question from the overview starts a
  // new chat. Redraws after the owner has left the screen write nothing.
  async function drawAsk(screen = IN_PLACE) {
    if (!Array.isArray(state.chat)) state.chat = [];
    if (state.chatId === undefined) state.chatId = null;
    // The four reads are independent and change nothing, so they go out together.
    const [settings, recent, voiceOn, service] = await Promise.all([
      screen.api('advisor_settings'),
      state.chat.length ? [] : screen.api('chat_list').catch(() => []),
      screen.api('voice_settings').then((v) => !!(v && v.enabled), () => false),
      screen.api('ask_service').catch(() => ({ available: false, on: false, used: 0, limit: 0 })),
    ]);
    if (!stillOn('ask')) return;
    askView.settings = settings;
    askView.service = service;
    askView.voice = voiceOn;
    askView.recent = recent || [];
    let sent = null;
    if (state.askFirst && !state.chatBusy) {
      const q = state.askFirst;
      state.askFirst = null;
      stopSpeaking();
      state.chat = [];
      state.chatId = null;
      sent = askSend(q, false); // runs to its first wait, putting the question on screen
    }
    $('#page').innerHTML = askHtml(settings, service, state.chat.length ? [] : askView.recent);
    wireAsk(settings, service);
    if (sent) sent.catch(() => {});
  }

  // A redraw after a press or an answer: when a read fails, the screen on show stays as it is.
  function redrawAsk() {
    return drawAsk().catch(() => {});
  }

  // Leaving the screen cancels the question being recorded and stops the answer being read.
  function leaveAsk() {
    if (state.rec && typeof state.rec.cancel === 'function') state.rec.cancel();
    stopSpeaking();
  }

  PAGES.ask = { label: 'Ask Tindo', icon: 'spark', draw: drawAsk, leave: leaveAsk };

  Object.assign(Tindo.advisor, {
    redrawAsk, askSend, askDraftOut, onThisComputer, advisorNotSetUp, chatHtml, chatWhen, fileSize, readAttachment,
  });
})();
