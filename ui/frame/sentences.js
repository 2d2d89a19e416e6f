// Sentences the back end writes (the overview's insights, the fee lines, History's summaries)
// come as a line: their English text as a key with "{slot}" where each value goes, and the
// values. The page says the whole line in the owner's language, so that each language orders
// its words its own way; a key missing from the word tables stays English.
'use strict';

// The text of `key` in the language in force, or the key itself.
function inOwnersLanguage(key) {
  return (window.TindoI18n && window.TindoI18n.word(key)) || key;
}

// A value as the page shows it: a name the program gave in the owner's language (also when it
// comes as a bare text, such as a credit's "On credit"), a date, a month ("Jun 2026") or a long
// date ("31 December 2026") as the page writes them, anything else as it came.
function lineValue(v) {
  if (v === null || v === undefined) return '';
  if (typeof v !== 'object') return (window.TindoI18n && window.TindoI18n.given(String(v))) || String(v);
  if (typeof v.name === 'string') return inOwnersLanguage(v.name);
  if (typeof v.date === 'string') return niceDate(v.date) || v.date;
  if (typeof v.month === 'string') {
    const p = splitMonth(v.month);
    return p ? shortMonth(v.month) + ' ' + p[0] : v.month;
  }
  if (typeof v.long_date === 'string') {
    const d = localDate(v.long_date);
    return d ? d.getDate() + ' ' + monthWord(d.getMonth()) + ' ' + d.getFullYear() : v.long_date;
  }
  return '';
}

// "an" before a name said with a vowel sound first, "a" before any other: "an Airtel Money",
// "an M-PESA" and "an MTN" (a short form's letters are said by name, and M is said "em"), but
// "a MoMo" and "a Mixx".
function articleFor(name) {
  const s = String(name || '').trim();
  if (/^[AEIO]/i.test(s)) return 'an';
  return /^[FHLMNRSX](?:[A-Z]|-)/.test(s) ? 'an' : 'a';
}

// An English text whose "a" before a slot takes the form that slot's value asks for; `textOf`
// gives a value's text as it will show.
function englishArticles(text, values, textOf) {
  return text.replace(/\b([Aa]) \{([a-z_]+)\}/g, (whole, a, slot) => {
    if (!Object.prototype.hasOwnProperty.call(values, slot) || articleFor(textOf(values[slot])) === 'a') return whole;
    return a + 'n {' + slot + '}';
  });
}

// {key, values, and for a counted line count and other} as one text, not yet escaped. A
// counted line's "{n}" is its count, unless its values write the number another way.
function backSentence(line) {
  if (!line || typeof line.key !== 'string') return '';
  const isCounted = typeof line.other === 'string';
  const n = Number(line.count);
  // The language layer picks a counted line's form and leaves "{n}" a slot, filled with the others.
  const said = !isCounted ? inOwnersLanguage(line.key)
    : window.TindoI18n ? window.TindoI18n.counted(n, line.key, line.other, '{n}') : n === 1 ? line.key : line.other;
  const values = isCounted ? { n: String(n), ...line.values } : line.values || {};
  // Only English puts an article before a name; another language's text is as written.
  const text = said === line.key || said === line.other ? englishArticles(said, values, lineValue) : said;
  // One pass, so that a value holding "{…}" is never read as a slot. The back end writes an
  // amount below zero with a hyphen; the page shows its own minus.
  return withMinus(text.replace(/\{([a-z_]+)\}/g, (whole, slot) =>
    (Object.prototype.hasOwnProperty.call(values, slot) ? lineValue(values[slot]) : whole)));
}
