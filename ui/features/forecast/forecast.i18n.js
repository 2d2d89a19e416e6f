// The texts of the forecast, in Luganda and Kiswahili.
'use strict';

TindoI18n.add('forecast', {
  'What your total balance will look like over the next': {
    lg: "Ensimbi zo zonna bwe zinaaba mu nnaku ezijja",
    sw: 'Salio lako lote litakavyokuwa katika siku zijazo',
  },
  'days': { lg: 'ennaku', sw: 'siku' },
  'days.': { lg: 'ennaku.', sw: 'siku.' },
  'Count money owed to me': { lg: "Bala ensimbi ze mbanja", sw: 'Hesabu pesa ninazodai' },
  'Heads up:': { lg: 'Weegendereze:', sw: 'Tahadhari:' },
  'at this pace your money runs out around': {
    lg: 'bw\'ogenda bw\'otyo, ensimbi zo zinaggwaawo nga',
    sw: 'kwa mwendo huu pesa zako zitaisha karibu',
  },
  'What if:': { lg: 'Singa:', sw: 'Je, kama:' },
  'Remove it': { lg: 'Kiggyewo', sw: 'Iondoe' },
  'Lowest point': { lg: 'Wansi ddala', sw: 'Kiwango cha chini kabisa' },
  'on': { lg: 'ku', sw: 'tarehe' },
  'Everyday spending': { lg: 'Ensaasaanya eya bulijjo', sw: 'Matumizi ya kila siku' },
  'a day, from your last 30 days': {
    lg: "buli lunaku, okuva mu nnaku zo 30 ezisembyeyo",
    sw: 'kwa siku, kutoka siku zako 30 zilizopita',
  },
  'Balance, day by day': { lg: 'Ensimbi eziriwo, buli lunaku', sw: 'Salio, siku kwa siku' },
  'Bill': { lg: 'Ekisale', sw: 'Bili' },
  'Money owed to you': { lg: "Ensimbi z'obanja", sw: 'Pesa unazodai' },
  'In plain words': { lg: 'Mu bigambo ebyangu', sw: 'Kwa maneno rahisi' },
  'What is counted': { lg: 'Ebibaliddwa', sw: 'Kinachohesabiwa' },
  'Late': { lg: 'Kiyise ku nnaku', sw: 'Imechelewa' },
  'then': { lg: 'olwo', sw: 'kisha' },
  'No bills or expected payments in the next': {
    lg: 'Tewali bisale oba nsimbi zisuubirwa mu nnaku',
    sw: 'Hakuna bili wala malipo yanayotarajiwa katika siku',
  },
  'The forecast starts from your balance today, takes away bills on their due dates and your usual everyday spending, and adds money owed to you on its due date. It is an estimate, not a promise.': {
    lg: "Okuteebereza kutandikira ku nsimbi z'olina leero, kuggyako ebisale ku nnaku zaabyo n'ensaasaanya yo eya bulijjo, " +
      "era kwongerako ensimbi z'obanja ku lunaku lwazo. Kuteebereza buteebereza, si kisuubizo.",
    sw: 'Utabiri unaanza na salio lako la leo, unatoa bili kwenye tarehe zake na matumizi yako ya kawaida ya kila siku, ' +
      'na unaongeza pesa unazodai kwenye tarehe yake. Ni makadirio, si ahadi.',
  },
  'What if\u2026': { lg: 'Singa\u2026', sw: 'Je, kama\u2026' },
  'Try a cost before you commit to it, for example hiring someone or buying a machine. Nothing is saved.': {
    lg: "Gezaako ssente gy'onoosaasaanya nga tonnaba kusalawo, okugeza okupangisa omukozi oba okugula ekyuma. Tewali kiterekebwa.",
    sw: 'Jaribu gharama kabla ya kuiamua, kwa mfano kuajiri mtu au kununua mashine. Hakuna kinachohifadhiwa.',
  },
  'What': { lg: 'Ki', sw: 'Nini' },
  'Cost (UGX)': { lg: 'Omuwendo (UGX)', sw: 'Gharama (UGX)' },
  'e.g. a shop helper': { lg: "okug. omuyambi mu dduuka", sw: 'mf. msaidizi wa dukani' },
  'e.g. 400,000': { lg: 'okug. 400,000', sw: 'mf. 400,000' },
  'How often': { lg: 'Emirundi emeka', sw: 'Mara ngapi' },
  'Starting': { lg: 'Okutandika', sw: 'Kuanzia' },
  'Try it': { lg: 'Gezaako', sw: 'Jaribu' },
  'Enter what it would cost': { lg: "Wandiika ssente ezinaasaasaanyizibwa", sw: 'Andika kitakachogharimu' },
});
