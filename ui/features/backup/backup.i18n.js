// The texts of backups and restore, in Luganda and Kiswahili.
'use strict';

TindoI18n.add('screens', {
  'Locked backup': { lg: 'Kkopi esibiddwa', sw: 'Nakala iliyofungwa' },
  'locked backup': { lg: 'kkopi esibiddwa', sw: 'nakala iliyofungwa' },
  'Use a {locked} for anything you keep online: it cannot be opened without your password.': {
    lg: 'Kozesa {locked} ku kyonna ky\'oteeka ku yintaneeti: tekisobola kugguddwawo awatali kigambo kyo eky\'ekyama.',
    sw: 'Tumia {locked} kwa chochote unachoweka mtandaoni: haiwezi kufunguliwa bila nenosiri lako.',
  },
  'Your books are locked with your PIN, so their backup is locked too, with a password you choose.': {
    lg: 'Ebitabo byo bisibiddwa ne PIN yo, kale ne kkopi yaabyo esibibwa, n\'ekigambo ekyekusifu ky\'olonda.',
    sw: 'Daftari zako zimefungwa kwa PIN yako, hivyo nakala yake inafungwa pia, kwa nenosiri unalochagua.',
  },
  'A locked backup can only be opened with the password you choose here, so it is safe to keep on Google Drive or send to yourself on WhatsApp.': {
    lg: 'Kkopi esibiddwa eggulwawo n\'ekigambo ekyekusifu ky\'olonda wano kyokka, kale tekirina buzibu okugitereka ku Google Drive oba okugyeweereza ku WhatsApp.',
    sw: 'Nakala iliyofungwa inafunguliwa tu kwa nenosiri unalochagua hapa, hivyo ni salama kuiweka kwenye Google Drive au kujitumia kwenye WhatsApp.',
  },
  'Password': { lg: 'Ekigambo ekyekusifu', sw: 'Nenosiri' },
  'Write this password down.': { lg: 'Wandiika ekigambo kino ekyekusifu.', sw: 'Andika nenosiri hili.' },
  'Nobody, not even Velmora, can open the backup without it.': {
    lg: 'Tewali, wadde Velmora, asobola kuggulawo kkopi awatali kyo.',
    sw: 'Hakuna, hata Velmora, anayeweza kufungua nakala bila hilo.',
  },
  'Save locked backup': { lg: 'Tereka kkopi esibiddwa', sw: 'Hifadhi nakala iliyofungwa' },
  'Use a password of at least 6 letters or numbers': {
    lg: 'Kozesa ekigambo ekyekusifu eky\'ennukuta oba ennamba waakiri 6',
    sw: 'Tumia nenosiri la angalau herufi au namba 6',
  },
  'The two passwords are not the same': { lg: 'Ebigambo ebyekusifu ebibiri tebifaanagana', sw: 'Nenosiri mbili hazifanani' },
  'Locked backup saved': { lg: 'Kkopi esibiddwa eterekeddwa', sw: 'Nakala iliyofungwa imehifadhiwa' },
  'Your data stays on this computer. Make a backup every week and keep a copy on Google Drive or a flash disk.': {
    lg: 'Ebiwandiiko byo bisigala ku kompyuta eno. Kola kkopi buli wiiki era otereke kkopi ku Google Drive oba ku flash.',
    sw: 'Data yako inabaki kwenye kompyuta hii. Tengeneza nakala kila wiki na uweke nakala kwenye Google Drive au flash disk.',
  },
  'Your data stays on this phone. Make a backup every week and keep a copy on Google Drive or a flash disk.': {
    lg: 'Ebiwandiiko byo bisigala ku ssimu eno. Kola kkopi buli wiiki era otereke kkopi ku Google Drive oba ku flash.',
    sw: 'Data yako inabaki kwenye simu hii. Tengeneza nakala kila wiki na uweke nakala kwenye Google Drive au flash disk.',
  },
  'Locked backup (password)': { lg: 'Kkopi esibiddwa (ekigambo ekyekusifu)', sw: 'Nakala iliyofungwa (nenosiri)' },
  'Restore a backup\u2026': { lg: 'Zzaawo kkopi\u2026', sw: 'Rejesha nakala\u2026' },
  'Export to Excel (CSV)': { lg: 'Fulumya mu Excel (CSV)', sw: 'Hamisha kwenda Excel (CSV)' },
  'Saved data file: {path}': { lg: 'Fayiro y\'ebitabo eterekeddwa: {path}', sw: 'Faili ya data iliyohifadhiwa: {path}' },
  'Replace all current data with this backup? A safety copy of today\'s data is kept first.': {
    lg: 'Okyuse ebiwandiiko byonna ebiriwo ne kkopi eno? Kkopi y\'obukuumi ey\'ebya leero esooka kuterekebwa.',
    sw: 'Ubadilishe data yote ya sasa kwa nakala hii? Nakala ya usalama ya data ya leo inahifadhiwa kwanza.',
  },
  'Restore': { lg: 'Zzaawo', sw: 'Rejesha' },
  'PIN this copy had': { lg: 'PIN kkopi eno gye yalina', sw: 'PIN iliyokuwa na nakala hii' },
  'Password of this backup': { lg: 'Ekigambo ekyekusifu ekya kkopi eno', sw: 'Nenosiri la nakala hii' },
  'Backup restored': { lg: 'Kkopi ezziddwawo', sw: 'Nakala imerejeshwa' },
  'The file did not arrive whole. Choose it again.': {
    lg: 'Fayiro tetuuse yonna. Gironde nate.',
    sw: 'Faili halikufika lote. Lichague tena.',
  },
  'Backup saved': { lg: 'Kkopi eterekeddwa', sw: 'Nakala imehifadhiwa' },
  'Backup saved to {path}': { lg: 'Kkopi eterekeddwa mu {path}', sw: 'Nakala imehifadhiwa kwenye {path}' },
  'Locked backup saved to {path}': { lg: 'Kkopi esibiddwa eterekeddwa mu {path}', sw: 'Nakala iliyofungwa imehifadhiwa kwenye {path}' },
});
